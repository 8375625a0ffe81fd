// The challenge entry panel's tap: with ads removed the challenge scene loads at once, the car's return point is
// kept and the HUD's dashboard comes back; a tap that loads nothing gives input back. The panels slide in once and
// ignore a hide while hidden. A car claimed from a toast during a challenge reports the challenge as left.
#include "UiSceneFixture.h"

#include "actionphase/challenges/ChallengeEntryPointTrigger.h"
#include "actionphase/challenges/ChallengeInGameManager.h"
#include "actionphase/driving/PlayerTrigger.h"
#include "actionphase/hud/UIActionPhaseLogic.h"
#include "actionphase/driving/ActionPhaseLogic.h"
#include "actionphase/hud/UIHUD.h"
#include "frame/analytics/ManagerAnalytics.h"
#include "frame/ManagerScenes.h"
#include "monetization/ads/TorvaneAds.h"
#include "platform/physics_collider.h"
#include "ui/toasts/UIChallengeToast.h"
#include "ui/toasts/UIProgressToast.h"
#include "vehicle/input/ZAV_CarInput.h"
#include "vehicle/input/ZAV_CarDashboard.h"
#include "vehicle/input/ZAV_CarDashboard_RichText.h"

namespace {

// Sets up a challenge panel on the navigation canvas together with the action phase, the scene
// manager and an ads service with ads removed. Tests fill the panel with a challenge, tap it, and
// read the outcome from the log trail, the input state and the kept spawn point.
struct ChallengeEntry : UiSceneFixture {
    UIChallengeToast* panel = nullptr;
    ActionPhaseLogic* logic = nullptr;
    ManagerScenes* scenes = nullptr;

    void SetUp() override
    {
        UiSceneFixture::SetUp();
        GameObject& object = engine().CreateGameObject("ChallengePanel", *nav->GetCanvasRoot());
        object.AddComponent<RectTransform>();
        Canvas& canvas = object.AddComponent<Canvas>();
        // Inactive until the panel has its canvas, so the component does not become active half
        // wired.
        object.SetActive(false);
        panel = &object.AddComponent<UIChallengeToast>();
        panel->canvas = &canvas;
        object.SetActive(true);
        // With ads removed a tap goes straight to loading, so a test can see the result without an
        // ad having to finish.
        harness->Spawn<Refactor::TorvaneAds>().SetAdsRemoved(true);
        logic = &harness->Spawn<ActionPhaseLogic>();
        scenes = &harness->Spawn<ManagerScenes>();
        Frames(1);
    }
    // Searches the whole trail for a loading line. Lines reach the trail with a frame, so run at
    // least one after the tap before asking, or a load that did start may be missed.
    bool Loaded() const
    {
        const std::vector<std::string> trail = Trail();
        return std::any_of(trail.begin(), trail.end(),
                           [](const std::string& line) { return line.find("Loading") != std::string::npos; });
    }
};

}  // namespace

TEST_F(ChallengeEntry, WithAdsRemovedTheChallengeLoadsAtOnceAndTheCarComesBackWhereItWas)
{
    GameObject& car = engine().CreateGameObject("PlayerCar");
    car.transform().SetPosition({10.0f, 1.0f, 20.0f});
    // The tap takes the return point from this car, so it has to be set before the panel is
    // clicked.
    logic->PlayerCar = &car;
    panel->FillInfo(ChallengeID::radar_1);
    panel->ClickEntryButton();
    Frames(1);   // the trail reaches its file with the frame
    EXPECT_TRUE(Loaded());
    EXPECT_FALSE(nav->IsInputEnabled());   // the challenge scene's manager gives it back
    ASSERT_TRUE(scenes->spawnPoint.has_value());
    EXPECT_TRUE(scenes->overrideSpawnPoint);
    // The car stands at height 1.0 and the kept point is 0.3 higher, so it comes back slightly
    // above the spot it left.
    EXPECT_NEAR(scenes->spawnPoint->globalPosition.y, 1.3f, 1e-5f);
    EXPECT_EQ(scenes->spawnPoint->cameFrom, CarSpawnPointType::ActionPhase);
}

// The entry point as the physics would drive it.
class EntryPoint : public ChallengeEntryPointTrigger {
public:
    using ChallengeEntryPointTrigger::OnTriggerEnter;
    using ChallengeEntryPointTrigger::OnTriggerExit;
};

// The HUD with its two speed read-outs and the panel, an entry point of the radar challenge and the player's car.
struct HudEntryPoint : ChallengeEntry {
    GameObject* meter = nullptr;
    GameObject* plain = nullptr;
    EntryPoint* entry = nullptr;
    Collider* body = nullptr;

    void SetUp() override
    {
        // Must come first: it creates the panel that is moved under the HUD below.
        ChallengeEntry::SetUp();
        UIHUD& hud = MakePanel<UIHUD>("UIHUD");
        panel->transform().SetParent(&hud.transform());
        meter = &engine().CreateGameObject("Speedometer", hud.transform());
        meter->AddComponent<ZAV_CarDashboard_RichText>();
        plain = &engine().CreateGameObject("Dashboard", hud.transform());
        plain->AddComponent<ZAV_CarDashboard>();
        harness->Spawn<UIActionPhaseLogic>();
        entry = &harness->Spawn<EntryPoint>();
        entry->challenge = ChallengeID::radar_1;
        GameObject& car = engine().CreateGameObject("PlayerCar");
        // The car gets the layer the entry point is set to look for, so its collider is taken for
        // the player's when the tests pass it in by hand.
        car.SetLayer(entry->playerLayer);
        car.AddComponent<PlayerTrigger>();
        body = &car.AddComponent<BoxCollider>();
    }
    // True only if both read-outs are active. Its negation therefore also holds when just one of
    // them is hidden, which is why the first test checks the two separately.
    bool DashboardShows() const { return meter->activeSelf() && plain->activeSelf(); }
};

TEST_F(HudEntryPoint, TheEntryPointHidesTheHudDashboardWhileItsPanelShowsAndEnteringBringsItBack)
{
    entry->OnTriggerEnter(*body);
    EXPECT_TRUE(panel->showed());
    EXPECT_FALSE(meter->activeSelf() || plain->activeSelf());
    entry->OnTriggerExit(*body);
    // Leaving starts a delay before the panel slides away. The extra 0.6 s covers the slide, so
    // the panel is fully hidden by the check.
    Seconds(entry->waitToHideToast + 0.6);
    EXPECT_FALSE(panel->showed());
    EXPECT_TRUE(DashboardShows());

    entry->OnTriggerEnter(*body);
    entry->OnTriggerExit(*body);
    // Half the delay, so the hide is still pending when the car re-enters. The full wait that
    // follows would expose a hide that had not been cancelled.
    Seconds(entry->waitToHideToast * 0.5);
    entry->OnTriggerEnter(*body);
    Seconds(entry->waitToHideToast + 0.6);
    EXPECT_TRUE(panel->showed()) << "re-entering within the delay cancels the pending hide";
    // The panel is still up and the dashboard hidden here, so it is the tap that brings the
    // dashboard back, within the same call.
    panel->ClickEntryButton();
    EXPECT_TRUE(DashboardShows());
}

// Back in while the panel slides away: it turns back and stays; a panel gone by other means (its slide ended,
// something else hid it) still gives the dashboard back when the car leaves.
TEST_F(HudEntryPoint, BackInDuringTheSlideOutThePanelTurnsBackAndLeavingAlwaysBringsTheDashboardBack)
{
    entry->OnTriggerEnter(*body);
    entry->OnTriggerExit(*body);
    Seconds(entry->waitToHideToast + 0.1);   // the panel is sliding away, the dashboard is back
    entry->OnTriggerEnter(*body);
    // Longer than a complete slide, so a slide-out that was still in charge would have finished
    // and hidden the panel by now.
    Seconds(UIEntryToast::kSlideSeconds + 0.5);
    EXPECT_TRUE(panel->showed()) << "the panel turned back";
    EXPECT_TRUE(panel->canvas->enabled());
    EXPECT_EQ(panel->rectTransform->anchoredPosition(), panel->startPosition);
    EXPECT_FALSE(DashboardShows());

    // Hides the panel directly, without the car leaving, so the entry point still has the car
    // inside while its panel is gone.
    panel->Hide();
    Seconds(UIEntryToast::kSlideSeconds + 0.1);
    ASSERT_FALSE(panel->showed());
    // With no panel left to wait for, the dashboard is back within this call and no delay has to
    // pass.
    entry->OnTriggerExit(*body);
    EXPECT_TRUE(DashboardShows()) << "the panel was already gone";
}

TEST_F(ChallengeEntry, AClaimDuringAChallengeReportsItLeftWhenTheChallengeRuns)
{
    using State = ActionPhaseLogic::GameState;
    // The order matters. The challenge manager is created at the first row that needs one and
    // stays for the rest, so the row without a running challenge has to come first.
    const struct { State state; bool challengeRuns; int reports; } cases[] = {
        {State::ChallengeMode, false, 0},
        {State::PlayMode, true, 0},
        {State::ChallengeMode, true, 1},
    };
    ChallengeInGameManager* challenge = nullptr;
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.state) * 10 + c.challengeRuns);
        if (c.challengeRuns && !challenge) {
            challenge = &harness->Spawn<ChallengeInGameManager>();
            challenge->challengeID = ChallengeID::radar_1;
            // The score is reported in whole seconds with the fraction cut off: 42.9 becomes 42,
            // not 43.
            challenge->chronometer.elapsedTime = 42.9f;
        }
        logic->gameState = c.state;
        // Set again for each row so that a change can be seen. The claim clears it in challenge
        // mode, even with no challenge running, and leaves it alone in play mode.
        scenes->overrideSpawnPoint = true;
        // The queue is static, so it is emptied to count just the events of this claim.
        ManagerAnalytics::queuedEvents.clear();
        UIProgressToast::ClaimCar(CarID::car_000);
        int reports = 0;
        for (const ManagerAnalytics::QueuedEvent& event : ManagerAnalytics::queuedEvents) {
            // A claim may queue other events too, and they are not part of the count.
            if (event.type != ManagerAnalytics::EventType::challenge_ends) continue;
            ++reports;
            EXPECT_EQ(event.parameters.at("challenge_id"), AnalyticsValue::EnumMember("radar_1"));
            EXPECT_EQ(event.parameters.at("challenge_score"), AnalyticsValue(42));
            EXPECT_EQ(event.parameters.at("challenge_progress"), AnalyticsValue(0));
            EXPECT_EQ(event.parameters.at("challenge_result"), "leave");
        }
        EXPECT_EQ(reports, c.reports);
        EXPECT_EQ(scenes->overrideSpawnPoint, c.state != State::ChallengeMode);
    }
    ManagerAnalytics::queuedEvents.clear();
}

TEST_F(ChallengeEntry, ATapThatLoadsNothingGivesInputBack)
{
    // Three taps that must not load: no challenge chosen, the game paused, and a challenge already
    // in progress.
    const struct { ChallengeID challenge; ActionPhaseLogic::GameState state; } cases[] = {
        {ChallengeID::none, ActionPhaseLogic::GameState::PlayMode},
        {ChallengeID::radar_1, ActionPhaseLogic::GameState::Paused},
        {ChallengeID::radar_1, ActionPhaseLogic::GameState::ChallengeMode},
    };
    for (const auto& c : cases) {
        panel->FillInfo(c.challenge);
        logic->gameState = c.state;
        panel->ClickEntryButton();
        // Checked after each tap, since input left disabled by one row would carry over into the
        // next.
        EXPECT_TRUE(nav->IsInputEnabled()) << static_cast<int>(c.challenge) << " " << static_cast<int>(c.state);
    }
    // Gives the trail its frame, so one check covers all three taps.
    Frames(1);
    EXPECT_FALSE(Loaded());
}

TEST_F(ChallengeEntry, ShowSlidesInOnceAndHideOnAHiddenPanelDoesNothing)
{
    panel->Hide();
    EXPECT_FALSE(panel->showed());
    panel->Show();
    // The second call comes while the panel is still sliding in. It must not start the slide anew
    // or shift the resting place, which is checked after half a second.
    panel->Show();
    EXPECT_TRUE(panel->showed());
    EXPECT_TRUE(panel->canvas->enabled());
    Seconds(0.5);
    EXPECT_EQ(panel->rectTransform->anchoredPosition(), panel->startPosition);
    panel->Hide();
    EXPECT_TRUE(panel->showed());   // until the slide has ended
    Seconds(0.5);
    EXPECT_FALSE(panel->showed());
    EXPECT_FALSE(panel->canvas->enabled());
}
