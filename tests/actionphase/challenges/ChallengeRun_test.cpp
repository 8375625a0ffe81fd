// The run of a challenge scene over the drive: its states and their events from the travelling camera to the
// stopped car, the start on the first motion, the end with its popups, and the retry with the car driven.
#include <gtest/gtest.h>

#include "actionphase/challenges/ChallengeRun.h"
#include "actionphase/challenges/RadarInGameManager.h"
#include "actionphase/challenges/RadarTrigger.h"
#include "actionphase/driving/ActionPhaseLogic.h"
#include "actionphase/hud/UIHUD.h"
#include "actionphase/hud/UIChallengeIntro.h"
#include "actionphase/hud/UIPostChallenge.h"
#include "actionphase/hud/UIPreChallenge.h"
#include "actionphase/hud/UIRadarArrow.h"
#include "monetization/store/UIBonification.h"
#include "playerdata/ManagerPlayerData.h"
#include "vehicle/input/ZAV_CarInput.h"

namespace {
using State = ChallengeState;

struct RadarRun : ChallengeRun {
    RadarRun() : ChallengeRun(ChallengeID::radar_1) {}
    RadarInGameManager& Open(bool withTimeline = true)
    {
        EXPECT_TRUE(drive.UntilCar());
        drive.scenes->LoadAdditiveSceneSync(Scenes::LA_05_Challenge_RADAR_01);
        auto* manager = dynamic_cast<RadarInGameManager*>(ChallengeInGameManager::instance());
        if (!withTimeline) manager->playableDirector = nullptr;
        EXPECT_TRUE(UntilChallengeCar());
        return *manager;
    }
    // The run as the player starts it: the intro closes itself and the pre-challenge popup's start is pressed.
    RadarInGameManager& OpenAndStart()
    {
        RadarInGameManager& manager = Open();
        drive.harness().seconds(UIChallengeIntro::kShowSeconds + 0.1);
        UIPreChallenge* start = TopPopUp<UIPreChallenge>();
        EXPECT_NE(start, nullptr) << "the intro hands over to the pre-challenge popup";
        if (start) start->StartClick();
        return manager;
    }
    // Gas until the run has seen the car move, at most 3 s.
    void Move()
    {
        drive.input->PressKey(KeyCode::W);
        for (int i = 0; i < 180 && ChallengeInGameManager::instance()->GetState() == State::WaitForGas; ++i)
            drive.harness().frames(1);
        drive.input->ReleaseKey(KeyCode::W);
    }
};
}  // namespace

TEST(ChallengeRun, TheStatesRaiseTheirEventsFromTheTravellingCameraToTheStoppedCar)
{
    RadarRun run;
    RadarInGameManager& manager = run.Open();
    EXPECT_EQ(run.states, std::vector<State>{State::TravellingCam});
    ASSERT_TRUE(manager.playableDirector);
    EXPECT_TRUE(manager.playableDirector->IsPlaying());
    EXPECT_FALSE(run.drive.driver()->currentCarInput->isActive) << "no driving under the travelling camera";

    manager.InitClick();
    EXPECT_EQ(manager.GetState(), State::WaitForGas);
    EXPECT_EQ(run.states, (std::vector<State>{State::TravellingCam, State::WaitForGas})) << "none for PreChallenge";
    EXPECT_EQ(run.Events(ManagerAnalytics::EventType::challenge_start), 1);
    EXPECT_FALSE(manager.playableDirector->IsPlaying());
    EXPECT_TRUE(run.drive.driver()->currentCarInput->isActive);
    run.Body()->SetVelocity({});
    run.drive.harness().frames(20);
    EXPECT_EQ(manager.GetState(), State::WaitForGas) << "a standing car keeps the run waiting";
    run.Move();
    EXPECT_EQ(run.states.back(), State::Playing);
    EXPECT_TRUE(manager.initChallenge);

    manager.EndChallenge();
    manager.EndChallenge();
    EXPECT_EQ(run.states, (std::vector<State>{State::TravellingCam, State::WaitForGas, State::Playing,
                                              State::PostChallenge}))
        << "without an ad the result comes at once, and a second end is ignored";
    EXPECT_FALSE(manager.initChallenge);
    EXPECT_EQ(run.Events(ManagerAnalytics::EventType::challenge_ends, "success"), 1);
    run.drive.harness().seconds(15.0);
    EXPECT_EQ(run.states.back(), State::PostChallenge) << "the drag climbs from 2 to 50 at 3 a second";
    run.drive.harness().seconds(1.5);
    EXPECT_EQ(run.states.back(), State::CarStationary);
    EXPECT_GE(run.Body()->drag(), ChallengeInGameManager::kBrakingEndDrag);
}

TEST(ChallengeRun, WithoutATimelineTheStartButtonStillReachesTheWaitForGas)
{
    RadarRun run;
    RadarInGameManager& manager = run.Open(false);
    manager.InitClick();
    EXPECT_EQ(manager.GetState(), State::WaitForGas);
    EXPECT_EQ(run.states.back(), State::WaitForGas);
}

// The HUD follows the run's states while it is active, also after it was hidden and shown again: the radar arrow
// comes when the run waits for gas, hides while the drive is paused and goes with the result.
TEST(ChallengeRun, TheRadarArrowFollowsTheRunAfterTheHudWasHiddenAndShown)
{
    RadarRun run;
    RadarInGameManager& manager = run.Open(false);
    UIHUD* hud = run.drive.harness().engine().FindObjectOfType<UIHUD>(true);
    ASSERT_NE(hud, nullptr);
    hud->gameObject().SetActive(false);
    hud->gameObject().SetActive(true);
    manager.InitClick();
    ASSERT_EQ(manager.GetState(), State::WaitForGas);
    GameObject* arrow = hud->radarArrowInstance.get();
    ASSERT_NE(arrow, nullptr);
    EXPECT_TRUE(arrow->activeSelf());
    EXPECT_NE(arrow->GetComponent<UIRadarArrow>(), nullptr);
    ActionPhaseLogic::NewGameState.Raise(ActionPhaseLogic::GameState::Paused);
    EXPECT_FALSE(arrow->activeSelf());
    ActionPhaseLogic::NewGameState.Raise(ActionPhaseLogic::GameState::ChallengeMode);
    EXPECT_TRUE(arrow->activeSelf());
    manager.EndChallenge();
    EXPECT_EQ(manager.GetState(), State::PostChallenge);
    EXPECT_FALSE(arrow->activeSelf());
}

// A radar run always completes and pays: the reward popup first, then, once it has counted its gain up and gone,
// the result popup as a success.
TEST(ChallengeRun, ARadarCourseSumsItsTrapsShowsTheRewardThenTheResultAndSavesTheBest)
{
    RadarRun run;
    RadarInGameManager& manager = run.OpenAndStart();
    run.Move();
    ASSERT_EQ(manager.radars.size(), 3u);
    std::vector<std::string> names;
    manager.NewRadarTriggered.Add(EventKey::Explicit(&names), [&](float, float, std::string name) { names.push_back(name); });
    manager.radars[1]->RadarTriggered.Raise(manager.radars[1].get(), 99.0f);
    EXPECT_EQ(manager.TotalVelocity, 0.0f) << "only the current trap counts";
    const float speeds[] = {20.0f, 25.0f, 30.0f};
    for (int i = 0; i < 3; ++i) manager.radars[i]->RadarTriggered.Raise(manager.radars[i].get(), speeds[i]);
    EXPECT_EQ(manager.TotalVelocity, 75.0f);
    EXPECT_EQ(names, (std::vector<std::string>{"str_challenge_radar_radar 1", "str_challenge_radar_radar 2",
                                               "str_challenge_radar_radar 3"}));
    EXPECT_TRUE(manager.finalTrigger->transform().parent()->gameObject().activeSelf()) << "the finish shows";
    const int before = run.drive.profileRun.playerData->GetDefaultPlayerInfo().playerPersistentData->totalSoftCurrency();

    manager.finalTrigger->EnterCallback();
    run.drive.harness().frames(3);
    ASSERT_NE(run.TopPopUp<UIBonification>(), nullptr) << "the reward first";
    EXPECT_EQ(run.record->score(), 75.0f);
    EXPECT_TRUE(run.record->completed());
    EXPECT_TRUE(manager.IsRecord);
    EXPECT_EQ(run.drive.profileRun.playerData->GetDefaultPlayerInfo().playerPersistentData->totalSoftCurrency(), before + 1800);
    EXPECT_EQ(run.TopPopUp<UIBonification>()->currencyGain, 1800) << "the popup shows what was paid";
    EXPECT_EQ(run.TopPopUp<UIBonification>()->cur_currency_before, before);
    run.TopPopUp<UIBonification>()->Close();
    run.drive.harness().seconds(UIBonification::kCountUpSeconds);
    EXPECT_NE(run.TopPopUp<UIBonification>(), nullptr) << "still counting";
    run.drive.harness().seconds(UIBonification::kAfterCountSeconds + 0.2);
    EXPECT_NE(run.TopPopUp<UIPostChallenge>(), nullptr) << "then the result";
}

// The retry keeps the car of the attempt and gives it back its own drag, whether the run had ended or not; it
// goes straight to the pre-challenge popup and reports the abandoned attempt as a restart.
TEST(ChallengeRun, ARetryKeepsTheCarRestoresItsOwnDragAndSkipsTheIntro)
{
    RadarRun run;
    run.Open().InitClick();
    run.Move();
    const Ref<GameObject> car = run.drive.driver()->PlayerCar;
    constexpr float kOwnDrag = 0.05f;
    run.Body()->SetDrag(kOwnDrag);
    for (const bool endFirst : {true, false}) {
        SCOPED_TRACE(endFirst);
        auto* current = dynamic_cast<RadarInGameManager*>(ChallengeInGameManager::instance());
        ASSERT_NE(current, nullptr);
        const int currentId = current->GetInstanceID();
        if (endFirst) {
            current->EndChallenge();
            run.drive.harness().frames(5);
            EXPECT_GT(run.Body()->drag(), 2.0f) << "braking";
        }
        current->ResetChallenge();
        run.drive.harness().frames(15);
        EXPECT_TRUE(car) << "the car stays";
        EXPECT_EQ(run.drive.driver()->PlayerCar.get(), car.get());
        EXPECT_NE(run.TopPopUp<UIPreChallenge>(), nullptr) << "no intro";
        auto* again = dynamic_cast<RadarInGameManager*>(ChallengeInGameManager::instance());
        ASSERT_NE(again, nullptr);
        ASSERT_NE(again->GetInstanceID(), currentId) << "the challenge scene was loaded again";
        again->InitClick();
        run.Move();
        EXPECT_EQ(again->GetState(), State::Playing) << "the held car starts on the gas";
        EXPECT_FLOAT_EQ(run.Body()->drag(), kOwnDrag);
    }
    EXPECT_EQ(run.Events(ManagerAnalytics::EventType::challenge_ends, "restart"), 2);
}
