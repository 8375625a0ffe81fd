/*
 * Starts services of the start-up one by one and checks the state they leave behind. Most tests
 * spawn the managers a service relies on first, then call Initialize directly or step frames, so
 * the order of spawning and calling is part of each set-up. Results are read from the service,
 * from its static events and status fields, or from the crash report. Debug choices and event
 * lists are static and shared between tests, which is why the debug fields are put back right
 * after use.
 */
#include <cmath>

#include "StartupFixture.h"
#include "frame/InitializationControllerSceneLoader.h"
#include "frame/analytics/ManagerAnalytics.h"
#include "frame/ZAVSequenceManagerImpl.h"
#include "platform/tween.h"
#include "monetization/store/InAppsManager.h"
#include "playerdata/FTUE_Persistent.h"
#include "playerdata/ManagerSaveGame.h"
#include "tutorial/missions/ManagerFTUE.h"
#include "tutorial/missions/TutorialMissions.h"
#include "world/quality/FPSMeasurement.h"
#include "world/quality/PerformanceManager.h"

TEST_F(StartupFixture, TheMissionsTutorialIsPendingUntilItsProgressReachesOne)
{
    auto& saves = game->Spawn<ManagerSaveGame>();
    auto& tutorials = game->Spawn<ManagerFTUE>();
    ASSERT_TRUE(tutorials.CanInitialize());
    // A null finish callback is accepted here. Once the manager is initialised CanInitialize turns
    // false, which keeps it from being started twice.
    tutorials.Initialize(nullptr);
    EXPECT_FALSE(tutorials.CanInitialize());
    auto* missions = dynamic_cast<ZUNO::FTUE::TutorialMissions*>(tutorials.GetTutorialPending());
    ASSERT_NE(missions, nullptr);
    EXPECT_TRUE(tutorials.PendingFTUE());
    tutorials.StartGameWithFTUE();
    EXPECT_TRUE(missions->active);
    EXPECT_EQ(tutorials.currentTutorial, missions);
    // A new player's record was made and registered with the save manager, and marks the tutorial started.
    const std::shared_ptr<FTUE_Persistent> record = saves.GetPersistent<FTUE_Persistent>();
    ASSERT_NE(record, nullptr);
    EXPECT_TRUE(record->DAOFTUE.ftueStarted());

    // Progress of 1 or more counts as done, and so does NaN. A pending test written as progress <
    // 1 gives this, because comparisons with NaN are false; written as !(progress >= 1) it would
    // keep a NaN record pending for ever.
    for (const float done : {1.0f, 1.5f, std::nanf("")}) {
        missions->SetProgres(done);
        EXPECT_EQ(tutorials.GetTutorialPending(), nullptr) << done;
        EXPECT_FALSE(tutorials.PendingFTUE());
    }
    // SetProgres replaces the NaN left by the loop; adding to it would have stayed NaN. The sum
    // 0.5 + 0.25 = 0.75 is read from the record the save manager holds, so progress is written
    // through to it.
    missions->SetProgres(0.5f);
    missions->AddProgres(0.25f);
    EXPECT_FLOAT_EQ(record->DAOFTUE.rawProgres3(), 0.75f);
}

TEST_F(StartupFixture, AStoredTutorialRecordWithFullProgressLeavesNothingPending)
{
    auto& saves = game->Spawn<ManagerSaveGame>();
    auto stored = std::make_shared<FTUE_Persistent>();
    stored->DAOFTUE._rawProgres3 = 1.0f;
    // The record has to be with the save manager before the tutorial manager initialises, so that
    // Initialize finds it and does not begin with a new player's record.
    saves.Add_PersistentData(stored);
    auto& tutorials = game->Spawn<ManagerFTUE>();
    tutorials.Initialize(nullptr);
    EXPECT_EQ(tutorials.GetTutorialPending(), nullptr);
    EXPECT_FALSE(tutorials.PendingFTUE());
    ManagerFTUE::debug_ResetProgress = true;   // the debug reset brings it back on every start
    // Clearing the initialised mark lets the same manager go through Initialize again. The debug
    // flag is set for that call alone, and the tutorial is still pending after the flag is
    // cleared, so the reset takes effect inside Initialize.
    tutorials.SetInitialized(false);
    tutorials.Initialize(nullptr);
    ManagerFTUE::debug_ResetProgress = false;
    EXPECT_NE(tutorials.GetTutorialPending(), nullptr);
}

TEST_F(StartupFixture, TheDebugChoiceNoTutorialLeavesNothingPending)
{
    ManagerFTUE::debug_FirstTutorial = ManagerFTUE::kNoTutorial;
    auto& tutorials = game->Spawn<ManagerFTUE>();
    tutorials.Initialize(nullptr);
    // Back to -1 before the checks: the choice was taken during Initialize, and a static left set
    // would change the tests that follow. With nothing pending, StartGameWithFTUE leaves the
    // current tutorial null.
    ManagerFTUE::debug_FirstTutorial = -1;
    EXPECT_EQ(tutorials.GetTutorialPending(), nullptr);
    tutorials.StartGameWithFTUE();
    EXPECT_EQ(tutorials.currentTutorial, nullptr);
}

TEST_F(StartupFixture, WithoutAPurchaseServiceTheStoreStartsOnItsFailurePath)
{
    // The error manager is up before the store, so the store's failed start can be found in its
    // state table at the end of the test.
    auto& errors = game->Spawn<ManagerErrors>();
    errors.Initialize(nullptr);
    auto& store = game->Spawn<InAppsManager>();
    int ready = 0;
    InAppsManager::InAppsAreReady.Add(EventKey::Explicit(this), [&ready] { ++ready; });
    EXPECT_TRUE(store.CoppaDependency());
    store.Initialize(nullptr);
    // The manager counts as initialised although its plugin state is NOT_INITIALIZED: a failed
    // purchase service ends the store's start and does not hold it open. The status digit and the
    // crash report key are set within the same call.
    EXPECT_TRUE(store.initialized());
    EXPECT_EQ(store.pluginState(), PluginState::NOT_INITIALIZED);
    EXPECT_EQ(InitializationController::mainControllersStatus[InAppsManager::kStatusDigit], 1);
    EXPECT_EQ(LastKey("InApps_Initialization state"), "OnInitializeFailed");
    EXPECT_EQ(ready, 0);   // raised from the manager's frame, never inside the start
    // A pause holds the ready event back. Three paused frames raise nothing, and the first frame
    // after the resume raises it once.
    store.ApplicationPause();
    game->frames(3);
    EXPECT_EQ(ready, 0);
    store.ApplicationResume();
    game->frames(1);
    EXPECT_EQ(ready, 1);
    EXPECT_EQ(ManagerErrors::bitmaskState().currentStates.at(ManagerErrors::Plugin::InApps), PluginState::NOT_INITIALIZED);
}

TEST_F(StartupFixture, TheSamplerIgnoresHitchesAndItsWindowReportsTheMeanFrameTime)
{
    auto& sampler = game->Spawn<FPSMeasurement>();
    std::vector<float> samples;
    std::vector<float> measured;
    FPSMeasurement::OnFPSSample.Add(EventKey::Explicit(this), [&samples](float mean) { samples.push_back(mean); });
    FPSMeasurement::OnFPSMeasuredSample.Add(EventKey::Explicit(this), [&measured](float mean) { measured.push_back(mean); });
    game->frames(1, 0.25f);
    EXPECT_TRUE(samples.empty());   // over 0.2 s: not a sample of the device's pace

    // The seed acts like a full window of 100 samples of 1/28 s. One new sample replaces one of
    // them, so the mean becomes (99/28 + 0.125) / 100, about 0.0366 s.
    sampler.ResetStats(28.0f);
    game->frames(1, 0.125f);
    ASSERT_EQ(samples.size(), 1u);
    EXPECT_NEAR(samples[0], (99.0f / 28.0f + 0.125f) / 100.0f, 1e-6f);

    // The first click opens the measuring window and the second closes it and reports. The four
    // counted frames give (2 × 0.125 + 2 × 0.0625) / 4 = 0.09375 s. The 0.5 s frame is a hitch and
    // is left out; counted, it would raise the mean to 0.175 s.
    sampler.AverageClick();
    game->frames(2, 0.125f);
    game->frames(2, 0.0625f);
    game->frames(1, 0.5f);
    sampler.AverageClick();
    ASSERT_EQ(measured.size(), 1u);
    EXPECT_FLOAT_EQ(measured[0], 0.09375f);
    EXPECT_FALSE(sampler.measuringFPS);
    // The handlers hold references to local vectors, and frames still run below, so they are
    // removed before the vectors go out of scope.
    FPSMeasurement::OnFPSSample.Remove(EventKey::Explicit(this));
    FPSMeasurement::OnFPSMeasuredSample.Remove(EventKey::Explicit(this));
    game->Spawn<FPSMeasurement>();
    game->frames(1);
    EXPECT_EQ(engine().FindObjectsOfType<FPSMeasurement>().size(), 1u);   // a second sampler removes itself
}

TEST_F(StartupFixture, FrameRateCheckingResumesTwoRealSecondsAfterALoad)
{
    auto& performance = game->Spawn<PerformanceManager>();
    // Pausing and then releasing stands for a load's start and end. The release does not lift the
    // pause at once: it is still on after 1.9 s and gone by 2.1 s.
    performance.PausePerformanceChecker(true);
    performance.PausePerformanceChecker(false);
    game->seconds(1.9);
    EXPECT_TRUE(performance.adjustProfilePaused);
    game->seconds(0.2);
    EXPECT_FALSE(performance.adjustProfilePaused);

    performance.state = PerformanceManager::PerfomanceMode::Manual;
    // last_average is in seconds per frame, so 0.1 means 10 fps. In manual mode the two-second
    // wait is not enough: after 3 s the pause is still on, and it lifts within two frames once the
    // average reads 0.05 s, which is 20 fps and above the 15 needed.
    performance.last_average = 1.0f / 10.0f;   // 10 fps: a manual profile waits for 15
    performance.PausePerformanceChecker(true);
    performance.PausePerformanceChecker(false);
    game->seconds(3.0);
    EXPECT_TRUE(performance.adjustProfilePaused);
    performance.last_average = 1.0f / 20.0f;
    game->frames(2);
    EXPECT_FALSE(performance.adjustProfilePaused);
}

// Ending a measurement sets the running total to 0 while the configured 10 s stays in
// _initTotalStabilizationTime. If the second call saved the total again, it would overwrite the 10
// with 0 and the configured time would be lost.
TEST_F(StartupFixture, EndingAMeasurementTwiceKeepsTheConfiguredTime)
{
    auto& performance = game->Spawn<PerformanceManager>();
    performance.ForceEndMeasurement();
    performance.ForceEndMeasurement();
    EXPECT_EQ(performance.totalStabilizationTime, 0.0f);
    EXPECT_EQ(performance._initTotalStabilizationTime, 10.0f);
}

TEST_F(StartupFixture, TheSceneLoaderMovesToTheGarageWhenThePreConsentServicesAreUp)
{
    engine().scenes().RegisterScene("LV_Loading", 23, [](Engine&) {});
    engine().scenes().RegisterScene("LA_01_GarageMenu_01", 3, [](Engine&) {});
    auto& scenes = game->Spawn<ManagerScenes>();
    std::vector<std::string> access;
    ManagerAnalytics::Analytic_MainMenu_Access.Add(EventKey::Explicit(this),
                                                   [&access](std::string placement) { access.push_back(placement); });
    game->Spawn<InitializationControllerSceneLoader>();
    game->frames(1);
    // Switched off first, so the true read below can come only from the loader's reaction. The
    // event is raised by hand, and no frame runs before the checks: scene change, loading text and
    // analytics event all happen inside Raise.
    LV_LoadingManager::loadingData.loadingTextEnabled = false;
    InitializationController::PreCoppaServicesInitialized.Raise();
    EXPECT_EQ(scenes.GetCurrentScene(), Scenes::LA_01_GarageMenu_01);
    EXPECT_TRUE(LV_LoadingManager::loadingData.loadingTextEnabled);
    EXPECT_EQ(access, std::vector<std::string>{"start_app"});
    ManagerAnalytics::Analytic_MainMenu_Access.Remove(EventKey::Explicit(this));
}

TEST_F(StartupFixture, TheSequenceManagerServiceSetsUpTheTweenEngineAndFinishesAtOnce)
{
    auto& sequences = game->Spawn<ZAVSequenceManagerImpl>();
    int finished = 0;
    ASSERT_TRUE(sequences.CanInitialize());
    // The pause comes before Initialize on purpose. The finish callback still runs once within the
    // call, so this service cannot hold up the start-up while the game is paused.
    sequences.ApplicationPause();   // holds nothing while paused
    sequences.Initialize([&finished] { ++finished; });
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(sequences.initialized());
    EXPECT_EQ(sequences.pluginState(), PluginState::READY);
    const TweenSettings& settings = Tweens(engine()).settings();
    EXPECT_TRUE(settings.recycleTweens);
    EXPECT_TRUE(settings.safeMode);
    EXPECT_FALSE(settings.autoPlayTweens);
    EXPECT_FALSE(settings.autoPlaySequences);
    EXPECT_FALSE(settings.autoKill);
    EXPECT_TRUE(settings.isIndependentUpdate);
}
