// The cinematics' small parts: the letterbox bars' skip, the trigger names, the title screen's title and its
// tap-to-continue delay.
#include <gtest/gtest.h>

#include <string>

#include "GameHarness.h"
#include "platform/canvas.h"
#include "platform/rect_transform.h"
#include "platform/ui_text.h"
#include "platform/ui_widgets.h"
#include "tutorial/cinematics/CinematicCanvas.h"
#include "tutorial/cinematics/CinematicTrigger.h"
#include "tutorial/cinematics/UICinematicBars.h"
#include "ui/animation/ZavSequence.h"

// The skip button shows only with a skip action; taps in the first 2 s of game time are refused (also when
// they are 2 s of real time under slow motion) and the action runs once. Hidden bars take no taps.
TEST(UICinematicBars, TheSkipAnswersOnceFromTwoSecondsOfGameTimeAfterShowing)
{
    GameHarness harness;
    GameObject& root = harness->CreateGameObject("CinematicBars");
    root.AddComponent<RectTransform>();
    UICinematicBars& bars = root.AddComponent<UICinematicBars>();
    bars.canvasGroup = root.AddComponent<CanvasGroup>();
    GameObject& skip = harness->CreateGameObject("Skip", root.transform());
    skip.AddComponent<RectTransform>();
    bars.skipButton = skip.AddComponent<Button>();
    bars.Initialize();
    EXPECT_FALSE(bars.active);
    EXPECT_EQ(bars.canvasGroup->alpha(), 0.0f);
    EXPECT_FALSE(skip.activeSelf());

    bars.Show(nullptr);
    EXPECT_TRUE(bars.active);
    EXPECT_FALSE(skip.activeSelf()) << "no action, no skip button";

    int skipped = 0;
    bars.Show([&] { ++skipped; });
    ASSERT_TRUE(skip.activeSelf());
    harness->time().SetTimeScale(0.5f);
    harness.seconds(3.9);   // 1.95 s of game time
    bars.skipButton->Press();
    EXPECT_EQ(skipped, 0);
    harness.seconds(0.2);
    bars.skipButton->Press();
    bars.skipButton->Press();
    EXPECT_EQ(skipped, 1);
    bars.Hide();
    EXPECT_FALSE(bars.active);
    EXPECT_FALSE(bars.canvasGroup->blocksRaycasts());
}

TEST(CinematicTrigger, TheAnimationTriggerNameComesFromTheZonesItJoins)
{
    struct Case {
        Zone from, to;
        const char* name;
    };
    const Case cases[] = {{Zone::City, Zone::Airport, "City_Airport"}, {Zone::Forest, Zone::City, "Forest_City"},
                          {Zone::Airport, Zone::Forest, "Airport_Forest"}, {Zone::None, Zone::Garage, "Garage"},
                          {Zone::City, Zone::garage_, "Garage"}, {Zone::None, Zone::Airport, ""}};
    for (const Case& c : cases) {
        EXPECT_EQ(CinematicTrigger::AnimationTriggerName(c.from, c.to), c.name);
    }
}

namespace {
struct TitleScreen : ::testing::Test {
    GameHarness harness;
    CinematicCanvas* canvas = nullptr;
    GameObject* zone = nullptr;
    GameObject* garage = nullptr;
    GameObject* prompt = nullptr;

    void SetUp() override
    {
        GameObject& root = harness->CreateGameObject("CinematicCanvas");
        root.AddComponent<RectTransform>();
        canvas = &root.AddComponent<CinematicCanvas>();
        zone = &harness->CreateGameObject("Zone", root.transform());
        canvas->rootZone = *zone;
        canvas->txtZone = zone->AddComponent<Text>();
        garage = &harness->CreateGameObject("Garage", root.transform());
        canvas->rootGarage = *garage;
        prompt = &harness->CreateGameObject("Prompt", root.transform());
        canvas->cinematicTapContinue = *prompt;
    }
};
}  // namespace

// A zone without a title key reads "NEW ZONE"; a garage shows its own block; no zone shows neither block and
// no prompt.
TEST_F(TitleScreen, ShowsTheTitleBlockOfItsDestination)
{
    struct Case {
        Zone zone;
        bool zoneBlock, garageBlock, prompt;
        const char* title;
    };
    const Case cases[] = {{Zone::City, true, false, true, "NEW ZONE"},
                          {Zone::Airport, true, false, true, "str_cinematic_airport"},
                          {Zone::Forest, true, false, true, "str_cinematic_offroad"},
                          {Zone::Garage, false, true, true, nullptr},
                          {Zone::None, false, false, false, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.zone));
        canvas->txtZone->SetText("");
        canvas->Setup(c.zone);
        EXPECT_EQ(zone->activeSelf(), c.zoneBlock);
        EXPECT_EQ(garage->activeSelf(), c.garageBlock);
        EXPECT_EQ(prompt->activeSelf(), c.prompt);
        if (c.title) EXPECT_EQ(canvas->txtZone->text(), c.title);
    }
}

// The prompt answers from 1 s of real time after set-up, whatever the game clock does; a skip reports itself
// once and shows the tip box, after which the prompt is spent.
TEST_F(TitleScreen, TheTapToContinueAnswersFromOneSecondOfRealTime)
{
    int skips = 0;
    CinematicCanvas::OnCinematicSkip.Add(EventKey::Explicit(&skips), [&skips] { ++skips; });
    canvas->Setup(Zone::Airport);
    harness->time().SetTimeScale(0.1f);
    harness.seconds(0.9);
    canvas->SkipCinematic();
    harness.seconds(0.1);
    EXPECT_EQ(skips, 0);
    harness.seconds(0.15);
    canvas->SkipCinematic();
    harness->time().SetTimeScale(1.0f);
    harness.seconds(0.35);
    EXPECT_EQ(skips, 1);
    harness.seconds(0.7);
    EXPECT_TRUE(canvas->tipboxShown);
    EXPECT_FALSE(canvas->canSkip);
    canvas->SkipCinematic();
    harness.seconds(1.0);
    EXPECT_EQ(skips, 1);
    CinematicCanvas::OnCinematicSkip.Remove(EventKey::Explicit(&skips));
}
