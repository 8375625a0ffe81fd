/*
 * Runs the light controller's burst, blink and static modes over a row of lamp objects and reads
 * the row back as a string of ones and zeros, then checks how a profile change reaches the lights
 * and the traffic amount. Time comes from the harness: a test compares the row, advances it by
 * whole seconds and compares again. Profile changes go through ProfileRig, which raises the event
 * itself, so the result is checked with no frame in between.
 */
#include <gtest/gtest.h>

#include <string>

#include "GameHarness.h"
#include "ProfileRig.h"
#include "platform/game_object.h"
#include "vehicle/visuals/LightController.h"
#include "vehicle/visuals/TSTrafficSpawnerProfileConfigurator.h"
#include "world/quality/FlareModule.h"
#include "world/traffic/TSTrafficSpawner.h"

namespace {

class LampRow {
public:
    LampRow(GameHarness& game, int lamps, LightController::Behabiour mode, int burst, bool invert, float pause)
    {
        // The row stays inactive until the controller has its settings and lamps; added to an
        // active object it would wake with neither.
        GameObject& row = game.engine().CreateGameObject("LampRow");
        row.SetActive(false);
        controller = &row.AddComponent<LightController>();
        controller->mode = mode;
        controller->burstSize = burst;
        controller->invertBurst = invert;
        controller->timeBetweenBursts = pause;
        for (int i = 0; i < lamps; ++i) {
            controller->lights.emplace_back(&game.engine().CreateGameObject("Lamp", row.transform()));
        }
        row.SetActive(true);
    }
    // "1" for a lit lamp, "0" for a dark one, in group order.
    std::string Pattern() const
    {
        std::string lit;
        // A destroyed lamp's reference tests false and reads as 0, so a gap keeps its place in the
        // string.
        for (const Ref<GameObject>& lamp : controller->lights) lit += lamp && lamp->activeSelf() ? '1' : '0';
        return lit;
    }
    LightController* controller = nullptr;
};

}   // namespace

TEST(LightController, ABurstRunsItsLitPairAlongTheRowAndStartsAgainAfterThePause)
{
    GameHarness game;
    LampRow row(game, 6, LightController::Behabiour::Burst, 2, true, 2.0f);
    // A window of two lamps moves on by one each second: at step 4 it covers lamps 4 and 5, at
    // step 5 half of it has run off the end, and at step 6 the row is dark.
    const char* expected[] = {"110000", "011000", "001100", "000110", "000011", "000001", "000000"};
    for (const char* pattern : expected) {
        EXPECT_EQ(row.Pattern(), pattern);
        game.seconds(1.0);
    }
    // The loop has already let one second pass after the dark row, so this one completes the pause
    // of 2.
    game.seconds(1.0);
    EXPECT_EQ(row.Pattern(), "110000") << "after the pause between bursts";
}

TEST(LightController, BlinkFirstChangesAfterTwoIntervals)
{
    GameHarness game;
    LampRow row(game, 3, LightController::Behabiour::Blink, 0, false, 0.0f);
    const char* expected[] = {"000", "000", "111", "000", "111"};
    for (const char* pattern : expected) {
        EXPECT_EQ(row.Pattern(), pattern);
        game.seconds(1.0);
    }
}

TEST(LightController, ABurstOutsideItsGroupStaysInsideAndAnEmptyGroupKeepsTheFrameGoing)
{
    struct Case { int lamps; int burst; float pause; };
    // Bursts of 9 and -1 fall outside six lamps, and the last two cases have no lamps at all.
    // Fourteen seconds give the controller time to go past the end of the row.
    for (const Case c : {Case{6, 9, 0.0f}, Case{6, -1, 0.0f}, Case{0, 2, 0.0f}, Case{0, 0, 0.0f}}) {
        SCOPED_TRACE(testing::Message() << c.lamps << " lamps, burst " << c.burst);
        GameHarness game;
        LampRow row(game, c.lamps, LightController::Behabiour::Burst, c.burst, true, c.pause);
        game.seconds(14.0);
        EXPECT_EQ(row.Pattern().size(), static_cast<std::size_t>(c.lamps));
    }
}

TEST(LightController, MissingLampsAreSkippedAndTheProfileDecidesWhetherLampsShow)
{
    GameHarness game;
    ProfileRig profiles(game);
    LampRow row(game, 3, LightController::Behabiour::Static, 0, false, 0.0f);
    game.engine().DestroyImmediate(*row.controller->lights[1].get());
    EXPECT_EQ(row.Pattern(), "101") << "starts lit whatever the profile says";
    auto flares = std::make_shared<FlareModule>();
    profiles.Use(1, {flares});
    EXPECT_EQ(row.Pattern(), "000");
    profiles.Use(2, {});
    EXPECT_FALSE(row.controller->lightsAllowed) << "a profile without flare settings changes nothing";
    // The module is shared with the first profile, so the flag is changed in place and then
    // announced by another Use.
    flares->lightsFlareEnabled = true;
    profiles.Use(3, {flares});
    EXPECT_EQ(row.Pattern(), "101");
    row.controller->SetLightsActiveState(false);
    EXPECT_EQ(row.Pattern(), "000");
}

TEST(TrafficAmount, TheLowestProfileKeepsFiveCarsAndTheOthersTheSpawnersOwn)
{
    GameHarness game;
    ProfileRig profiles(game);
    GameObject& traffic = game.engine().CreateGameObject("Traffic");
    auto& spawner = traffic.AddComponent<TSTrafficSpawner>();
    spawner.amount = 14;
    traffic.AddComponent<TSTrafficSpawnerProfileConfigurator>();
    game.frames(1);
    EXPECT_EQ(spawner.amount, 14) << "no profile in force";
    struct Case { int profile; int amount; };
    // Profile 0 comes round twice, which shows that the 14 is remembered and not read back from an
    // amount already lowered to 5.
    for (const Case c : {Case{0, 5}, Case{2, 14}, Case{0, 5}, Case{1, 14}}) {
        profiles.Use(c.profile, {});
        EXPECT_EQ(spawner.amount, c.amount) << "profile " << c.profile;
    }
}
