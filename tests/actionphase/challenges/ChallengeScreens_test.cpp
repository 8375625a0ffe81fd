// What the challenge screens show: result texts, the best result before a first run, the new-record title, the
// destruction countdown before it runs, the car the result popup's car button carries, and the car a challenge
// requirement unlocks.
#include <gtest/gtest.h>

#include "actionphase/challenges/CrashableInGameManager.h"
#include "actionphase/challenges/RadarInGameManager.h"
#include "actionphase/challenges/TrialInGameManager.h"
#include "actionphase/hud/ChallengeTexts.h"
#include "actionphase/hud/UIActionPhaseChallenge.h"
#include "actionphase/hud/UIChallengeUnlockReward.h"
#include "actionphase/hud/UIPostChallenge.h"
#include "actionphase/hud/UIRadarResult.h"
#include "actionphase/hud/UIShowVehicleToUnlock.h"
#include "actionphase/hud/UIvalueIncrement.h"
#include "content/challenges/ChallengeScreens.h"
#include "frontend/garage/UIGarageRequirement.h"
#include "frontend/garage/UIGarageRequirements.h"
#include "platform/support/temp_folder.h"
#include "platform/ui_graphics.h"
#include "playerdata/ChallengeReq.h"
#include "playerdata/MetersReq.h"
#include "ui/navigation/UINavigationManager.h"
#include "playerdata/profile/ProfileRun.h"

namespace {
// A catalogue of one challenge per kind; trial_1 unlocks car_012.
struct Screens {
    // The rows handed to the run are the garage it knows: the first car, and the one car tied to a
    // challenge. The tests below compare against these two, car_000 and car_012.
    Screens() : run(data.path(), {FirstCarRow(), TrialCar()})
    {
        run.StartAndConsent();
        // One id for each kind of challenge, so a test can pick a kind by its id.
        for (ChallengeID id : {ChallengeID::trial_1, ChallengeID::radar_1, ChallengeID::destruction_1}) {
            run.AddChallenge(id);
            // The entry just added is taken from the back of the list, so this has to follow
            // AddChallenge directly. The reference is fetched anew in each pass and not kept, as
            // adding the next id may move the entries.
            ChallengeInfo& entry = run.challenges->ChallengeInfo.back();
            entry.challengeType = ManagerChallengeData::GetChallengeType(id);
            entry.challengeNameKey = "str_name";
        }
    }
    // The row's challenge text names trial_1, and this is what links the car to the challenge. The
    // other two ids are named by no row made here.
    static GarageRow TrialCar()
    {
        GarageRow car{.car_id = "car_012", .is_active = true, .garage_order = 2};
        car.challenge = "trial_1";
        return car;
    }
    // Stands in for a label that a built screen would bring along. The engine holds the object, so
    // the returned reference can be put straight into a screen's label field.
    Text& NewText(const char* name) { return harness().engine().CreateGameObject(name).AddComponent<Text>(); }
    EngineHarness& harness() { return run.save.harness; }

    // Declared before run because run is built from this folder's path. Members go away in reverse
    // order, so the folder also outlasts the run that uses it.
    TempFolder data;
    ProfileRun run;
};
}  // namespace

TEST(ChallengeTexts, TimesSpeedsAndFirstRunRecords)
{
    // 65.25 s is one minute, 5 s and 250 ms. Seconds are padded to two digits and milliseconds to
    // three, while minutes are not padded.
    EXPECT_EQ(ChallengeTexts::Time(65.25f), "1:05:250");
    EXPECT_EQ(ChallengeTexts::Count(12.5f), "12") << "halves to even";
    // A score of -1 with completed false is a challenge with no result yet, and each kind has its
    // own blank for it. The target of 30 is passed in below and shows up in the destruction texts
    // alone. 31.5 gives 32 by the same rule that turns 12.5 into 12: a half goes to the even
    // neighbour.
    const struct { ChallengeType type; float score; bool completed; std::string text; } cases[] = {
        {ChallengeType::trial, -1.0f, false, "--:--:--"},
        {ChallengeType::radar, -1.0f, false, "0KM/H"},
        {ChallengeType::destruction, -1.0f, false, "0/30"},
        {ChallengeType::destruction, 31.5f, true, "32/30"},
        {ChallengeType::trial, 42.5f, true, "0:42:500"},
        {ChallengeType::none, 3.0f, false, "---"},
    };
    for (const auto& c : cases) EXPECT_EQ(ChallengeTexts::Record(c.type, c.score, c.completed, 30), c.text);
}

TEST(UIPostChallenge, TheNewRecordTitleStaysForEveryKindAndTheCarButtonCarriesTheRunsCar)
{
    Screens screens;
    // The record text expected for each kind, from the scores set further down: 42.5 s, 42.5 m/s
    // and 42 wrecks against a target of 30.
    const struct { ChallengeID id; std::string record; } kinds[] = {
        {ChallengeID::trial_1, "0:42:500"}, {ChallengeID::radar_1, "153KM/H"}, {ChallengeID::destruction_1, "42/30"}};
    for (const auto& kind : kinds) {
        SCOPED_TRACE(static_cast<int>(kind.id));
        ChallengeInGameManager* manager = nullptr;
        GameObject& scene = screens.harness().engine().CreateGameObject("Challenge");
        // The manager's class has to match the kind of the id. Destruction is the one kind left
        // for the default branch, given the three ids above.
        switch (ManagerChallengeData::GetChallengeType(kind.id)) {
        case ChallengeType::trial: manager = &scene.AddComponent<TrialInGameManager>(); break;
        case ChallengeType::radar: manager = &scene.AddComponent<RadarInGameManager>(); break;
        default: manager = &scene.AddComponent<CrashableInGameManager>(); break;
        }
        manager->challengeID = kind.id;
        // Set by hand, so the popup sees a new record without a run being played.
        manager->IsRecord = true;
        // The score is kept in the unit of its kind. For the radar it is metres per second: 42.5 x
        // 3.6 = 153, the KM/H figure expected above. The trial's 42.5 is read as seconds and gives
        // 0:42:500.
        screens.run.challenges->GetChallengeByID(kind.id)->challengePersistentData->_score =
            kind.id == ChallengeID::trial_1 ? 42.5f : kind.id == ChallengeID::radar_1 ? 42.5f : 42.0f;
        GameObject& page = screens.harness().engine().CreateGameObject("UIPostChallenge");
        UIPostChallenge& popup = page.AddComponent<UIPostChallenge>();
        // The labels are set before ConfigurePostChallenge, which writes the title and the record
        // into them.
        popup.lbRecordTitle = screens.NewText("Title");
        popup.lbRecord = screens.NewText("Record");
        popup.ConfigurePostChallenge(true);
        EXPECT_EQ(popup.lbRecordTitle->text(), "str_challenge_new_record");
        EXPECT_EQ(popup.lbRecord->text(), kind.record);
        // The click leaves an object in the scene that carries the car's id onwards. The test
        // looks it up by type, as the popup does not hand it back.
        popup.CarUnlockedClicked();
        const UIShowVehicleToUnlock* carrier = screens.harness().engine().FindObjectOfType<UIShowVehicleToUnlock>();
        ASSERT_NE(carrier, nullptr);
        // trial_1 is the challenge named in car_012's row, so its popup carries that car. The
        // radar and destruction runs carry car_000.
        EXPECT_EQ(carrier->carID, kind.id == ChallengeID::trial_1 ? CarID::car_012 : CarID::car_000);
        // Both go at once, before the next pass. A carrier left behind could be the one
        // FindObjectOfType returns next time, and a manager left behind would be a second running
        // challenge in the scene.
        screens.harness().engine().DestroyImmediate(carrier->gameObject());
        screens.harness().engine().DestroyImmediate(scene);
    }
}

// The result of a radar run lists each trap with the speed that trap measured; the record is the sum, a speed
// figure too.
TEST(UIPostChallenge, ARadarResultShowsEachTrapsMeasuredSpeed)
{
    Screens screens;
    auto& manager = screens.harness().Spawn<RadarInGameManager>();
    manager.challengeID = ChallengeID::radar_1;
    // Speeds are in metres per second, one for each trap passed, in the order of the result lines.
    manager.radar_velocities = {20.0f, 25.0f};
    GameObject& page = screens.harness().engine().CreateGameObject("UIPostChallenge");
    UIPostChallenge& popup = page.AddComponent<UIPostChallenge>();
    // Three lines for two traps, so that one is left over and the hiding of unused lines can be
    // checked. They are children of the popup's page, as in a built screen.
    for (int i = 0; i < 3; ++i) {
        GameObject& line = screens.harness().engine().CreateGameObject("RadarLine", page.transform());
        UIRadarResult& result = line.AddComponent<UIRadarResult>();
        result.radarName = screens.NewText("Name");
        result.radarSpeed = screens.NewText("Speed");
        popup.radarResults.emplace_back(result);
    }
    popup.ConfigurePostChallenge(true);
    // Traps are numbered from 1 on screen while the lines are indexed from 0.
    EXPECT_EQ(popup.radarResults[0]->radarName->text(), "str_challenge_radar_radar 1");
    EXPECT_EQ(popup.radarResults[0]->radarSpeed->text(), "72KM/H") << "20 m/s";
    // 25 m/s x 3.6 = 90. The second line takes the second trap's own speed, not the sum of 45 m/s.
    EXPECT_EQ(popup.radarResults[1]->radarSpeed->text(), "90KM/H");
    EXPECT_TRUE(popup.radarResults[1]->gameObject().activeSelf());
    EXPECT_FALSE(popup.radarResults[2]->gameObject().activeSelf()) << "the course has two traps";
}

TEST(UIActionPhaseChallenge, BeforeTheCountdownRunsTheDestructionPanelShowsTheFullMinute)
{
    Screens screens;
    auto& manager = screens.harness().Spawn<CrashableInGameManager>();
    // The manager needs its id before the panel is configured and the frame runs, so that both
    // speak of the same challenge.
    manager.challengeID = ChallengeID::destruction_1;
    auto& panel = screens.harness().Spawn<UIActionPhaseChallenge>();
    panel.lbCrashableCrono = screens.NewText("Crono");
    panel.lbTotalCrashables = screens.NewText("Total");
    panel.ConfigureChallenge(ChallengeID::destruction_1);
    // One frame lets the panel refresh its labels. Nothing has started the countdown, so the
    // frame's own time must not be taken off the minute.
    screens.harness().frames(1);
    EXPECT_EQ(panel.lbCrashableCrono->text(), "1:00:000");
    // The count after the icon tag reads as ChallengeTexts::Record writes a destruction challenge
    // without a result: nothing wrecked out of 30.
    EXPECT_EQ(panel.lbTotalCrashables->text(), "<sprite=\"SpriteAtlas\" index=6 color=#FFC400> 0/30");
}

TEST(UIChallengeUnlockReward, AChallengeRequirementShowsItsCarAndItsOneRowAndOtherKindsLeaveThePopupAlone)
{
    Screens screens;
    Engine& engine = screens.harness().engine();
    // Registration comes first: the popup is then made by its resource path, as the navigation
    // would ask for it.
    RegisterChallengeScreens(engine);
    GameObject* page = engine.Instantiate(std::string(UINavigationManager::kResourcePrefix) + "UIChallengeUnlockReward");
    ASSERT_NE(page, nullptr);
    UIChallengeUnlockReward* popup = page->GetComponent<UIChallengeUnlockReward>();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->spCarIconRaw && popup->requirements);
    // The screen is built with a single row. The reference to it below stays good for the whole
    // test, since later setups fill this row again.
    ASSERT_EQ(popup->requirements->requirements.size(), 1u);
    const UIGarageRequirement& row = *popup->requirements->requirements.front();

    // This goes first, while the popup is still untouched: a car picture or a used row found now
    // could come from this call alone.
    popup->SetupChallengeUnlock(MetersReq(5000, "car_012"));
    EXPECT_EQ(popup->spCarIconRaw->texture(), nullptr) << "a distance requirement is not this popup's";
    EXPECT_EQ(popup->requirements->currentIndex, 0);

    popup->SetupChallengeUnlock(ChallengeReq(ChallengeID::trial_1, CarID::car_012));
    EXPECT_NE(popup->spCarIconRaw->texture(), nullptr);
    // currentIndex counts the rows in use, so 1 means that the popup's single row has been filled.
    EXPECT_EQ(popup->requirements->currentIndex, 1);
    EXPECT_FALSE(row.lbConditionType->text().empty());
    EXPECT_FALSE(popup->requirements->lbStatus->text().empty());

    // The same requirement a second time. Without the clearing the index would go on to 2, past
    // the one row there is.
    popup->SetupChallengeUnlock(ChallengeReq(ChallengeID::trial_1, CarID::car_012));
    EXPECT_EQ(popup->requirements->currentIndex, 1) << "the list is cleared before its one row";
}

// The won run's badge counts its completion up to 100 % each time it comes up.
TEST(UIPostChallenge, TheVictoryBadgeCountsItsCompletionUpWhenItComesUp)
{
    Screens screens;
    Engine& engine = screens.harness().engine();
    RegisterChallengeScreens(engine);
    GameObject* page = engine.Instantiate(std::string(UINavigationManager::kResourcePrefix) + "UIPostChallenge");
    ASSERT_NE(page, nullptr);
    GameObject& badge = *page->GetComponent<UIPostChallenge>()->victoryIcon;
    const UIvalueIncrement* counter = badge.GetComponent<UIvalueIncrement>();
    ASSERT_NE(counter, nullptr);
    // Two showings, because a counter that ran just once would pass the first and still read 100
    // at the start of the second.
    for (int showing = 0; showing < 2; ++showing) {
        // Off and then on makes a fresh appearance, whatever state the badge was in before.
        badge.SetActive(false);
        badge.SetActive(true);
        screens.harness().frames(1);
        // After one frame the label reads 4, in the second showing too, so the count begins again
        // from the bottom.
        EXPECT_EQ(counter->ScoreValue1_label->text(), "4");
        // At 4 a frame, 25 frames make 100. The 40 more frames leave room and show that the count
        // stops there.
        screens.harness().frames(40);
        EXPECT_EQ(counter->ScoreValue1_label->text(), "100");
    }
}
