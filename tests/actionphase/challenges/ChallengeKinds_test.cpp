// The rules of the destruction and trial kinds: what ends a run, what counts as success, when a run pays and
// what it stores as the best; and the trial's way back onto the course.
#include <algorithm>

#include <gtest/gtest.h>

#include "AdsRig.h"
#include "actionphase/challenges/ChallengeRun.h"
#include "actionphase/challenges/CrashableInGameManager.h"
#include "actionphase/challenges/TrialInGameManager.h"
#include "actionphase/challenges/ZAV_TrialSpawnSensor.h"
#include "actionphase/challenges/ZAV_WayPointManager.h"
#include "actionphase/driving/PlayerTrigger.h"
#include "platform/physics_collider.h"
#include "playerdata/CarInfo.h"
#include "playerdata/CarInfo_DAO.h"
#include "playerdata/ManagerCarInfo.h"
#include "vehicle/input/ZAV_CarInput.h"
#include "world/props/ZAV_CrashableObject_ConnectedParent.h"
#include "monetization/ads/TorvaneAds.h"
#include "platform/ads.h"

namespace {
using State = ChallengeState;

// The using declaration makes FinishChallenge public here, so a test can call it directly, read
// its two out parameters and repeat it on one manager without playing a whole run each time.
struct OpenCrashable : CrashableInGameManager {
    using CrashableInGameManager::FinishChallenge;
};
struct OpenTrial : TrialInGameManager {
    using TrialInGameManager::FinishChallenge;
};
// Makes the trigger callback public, so a test can hand it a chosen collider without moving
// anything through the physics.
struct OpenSensor : ZAV_TrialSpawnSensor {
    using ZAV_TrialSpawnSensor::OnTriggerEnter;
};

// The first destruction challenge unlocks car_012 in these runs.
std::vector<GarageRow> GarageWithChallengeCar(const std::string& challenge)
{
    // The challenge string ties car_012 to the challenge under test, which makes it a car that
    // this challenge can earn. FirstCarRow supplies the car that is driven.
    GarageRow challengeCar{.car_id = "car_012", .is_active = true, .garage_order = 2};
    challengeCar.challenge = challenge;
    return {FirstCarRow("car_005"), challengeCar};
}

// Brings a run to Playing in the order it needs: the player's car, the manager with its id, the
// challenge's own car, the start click, then gas. The checks are EXPECT because ASSERT cannot be
// used in a function that returns a value, so after a failure the caller still gets the manager,
// in whatever state it reached.
template <class Manager>
Manager& StartRun(ChallengeRun& run, ChallengeID id)
{
    EXPECT_TRUE(run.drive.UntilCar());
    Manager& manager = run.drive.harness().Spawn<Manager>();
    manager.challengeID = id;
    EXPECT_TRUE(run.UntilChallengeCar());
    manager.InitClick();
    run.drive.input->PressKey(KeyCode::W);
    // Gas is held for at most 180 frames and let go as soon as the state leaves WaitForGas, so a
    // run that never starts fails the check below and does not hang.
    for (int i = 0; i < 180 && manager.GetState() == State::WaitForGas; ++i) run.drive.harness().frames(1);
    run.drive.input->ReleaseKey(KeyCode::W);
    EXPECT_EQ(manager.GetState(), State::Playing);
    return manager;
}

void Crash(int times)
{
    // The event is static and raised without a sender, so crashes are counted without any props in
    // the scene.
    for (int i = 0; i < times; ++i) ZAV_CrashableObject_ConnectedParent::CrashableTriggered.Raise(nullptr);
}
}  // namespace

TEST(CrashableInGameManager, TheCountdownEndsTheRunOnTheFirstFrameBelowZeroAndScoresTheCrashes)
{
    ChallengeRun run(ChallengeID::destruction_1);
    auto& manager = StartRun<CrashableInGameManager>(run, ChallengeID::destruction_1);
    EXPECT_EQ(manager.TotalSeconds, 60.0f);
    Crash(29);
    EXPECT_EQ(manager.TotalCrashed, 29);
    // The loop below stops on either condition. If the manager needed one more frame after passing
    // zero, the loop would still stop there and the state check would find it Playing.
    manager.TotalSeconds = 0.1f;   // the last tenth of the minute
    while (manager.GetState() == State::Playing && manager.TotalSeconds >= 0.0f) run.drive.harness().frames(1);
    EXPECT_LT(manager.TotalSeconds, 0.0f);
    EXPECT_EQ(manager.GetState(), State::PostChallenge) << "ended on the first frame below 0";
    EXPECT_EQ(run.record->score(), 29.0f);
    EXPECT_FALSE(run.record->completed()) << "29 of 30 fails";
    EXPECT_EQ(run.Events(ManagerAnalytics::EventType::challenge_ends, "fail"), 1);
}

// One run per row of the payment table (the end interstitial and its popups aside): the result, whether the
// run paid, whether the challenge is completed afterwards.
TEST(CrashableInGameManager, ThePaymentTableHoldsRowByRow)
{
    ChallengeRun run(ChallengeID::destruction_1, {"", "car_012", 4, 1000, 30, 60}, GarageWithChallengeCar("destruction_1"));
    auto& manager = StartRun<OpenCrashable>(run, ChallengeID::destruction_1);
    CarInfo* car = run.drive.profileRun.cars->GetCarInfoByCarID(CarID::car_012);
    ASSERT_NE(car, nullptr);
    ASSERT_NE(car->carPersistentData, nullptr);
    // A run that does not pay reports the car earned once the car's one challenge is completed.
    const struct { bool completedBefore, carToEarn; int crashes; bool success, pays, completedAfter, reportsCar; } rows[] = {
        {false, true, 30, true, false, true, true},  {false, true, 29, false, false, false, false},
        {false, false, 30, true, true, true, false}, {false, false, 29, false, true, false, false},
        {true, true, 30, true, true, true, false},   {true, true, 29, false, false, true, true},
        {true, false, 30, true, true, true, false},  {true, false, 29, false, true, true, false},
    };
    // The rows follow one rule: a run pays when there is no car to earn, or when the challenge was
    // already completed and this run succeeds too. With the car still to earn, a first success
    // (false, true, 30) reports the car and pays nothing, while a repeat (true, true, 30) pays
    // 1000. Failing never clears an earlier completion.
    for (const auto& row : rows) {
        SCOPED_TRACE(::testing::Message() << row.completedBefore << row.carToEarn << row.crashes);
        // All rows share one manager and one record, so each row sets its whole starting state
        // again. A stored score of -1 lets even 29 crashes count as a record.
        run.record->_completed = row.completedBefore;
        run.record->_score = -1.0f;
        car->carPersistentData->_owned = !row.carToEarn;
        manager.TotalCrashed = row.crashes;
        manager.IsRecord = false;
        // The balance and the event queue grow from row to row, so both are compared with their
        // values just before the call.
        const int before = run.SoftCurrency();
        const int unlocksBefore = run.Events(ManagerAnalytics::EventType::car_ready_to_unlock);
        bool success = false;
        bool reward = false;
        manager.FinishChallenge(success, reward);
        EXPECT_EQ(run.Events(ManagerAnalytics::EventType::car_ready_to_unlock) - unlocksBefore, row.reportsCar ? 1 : 0);
        EXPECT_EQ(success, row.success);
        EXPECT_EQ(reward, row.pays);
        EXPECT_EQ(run.SoftCurrency() - before, row.pays ? 1000 : 0);
        EXPECT_EQ(run.record->completed(), row.completedAfter);
        EXPECT_EQ(run.record->score(), static_cast<float>(row.crashes)) << "score = crashes";
        EXPECT_TRUE(manager.IsRecord);
    }
    // These are totals over the whole table: four rows crash 29 times and four crash 30 times.
    EXPECT_EQ(run.Events(ManagerAnalytics::EventType::challenge_ends, "fail"), 4);
    EXPECT_EQ(run.Events(ManagerAnalytics::EventType::challenge_ends, "success"), 4);
    // Several rows report the car; find_if takes the earliest event, the one from the first row.
    const auto unlock = std::find_if(ManagerAnalytics::queuedEvents.begin(), ManagerAnalytics::queuedEvents.end(),
                                     [](const auto& e) { return e.type == ManagerAnalytics::EventType::car_ready_to_unlock; });
    ASSERT_NE(unlock, ManagerAnalytics::queuedEvents.end());
    EXPECT_EQ(unlock->parameters.at("unlock_type").text, "challenges_crasheable");
    EXPECT_EQ(unlock->parameters.at("car_id_noconversion").text, "car_012");
    // The event carries the car id twice, once as the plain enum name and once passed through the
    // conversion table.
    EXPECT_EQ(unlock->parameters.at("car_id").text, ManagerCarInfo::CarId_RMK_to_Original_Enum(CarID::car_012));
    manager.ResetChallenge();
    EXPECT_EQ(run.Events(ManagerAnalytics::EventType::challenge_ends, "restart"), 0) << "a destruction retry sends nothing";
}

TEST(TrialInGameManager, AFasterTimeIsStoredAsTheBestAndSentInMilliseconds)
{
    ChallengeRun run(ChallengeID::trial_1);
    auto& manager = StartRun<OpenTrial>(run, ChallengeID::trial_1);
    // A lower time is better here: 42.5 replaces 50 but not 40. A negative stored score means no
    // time yet, so 3 replaces -1 although it is the larger number.
    const struct { float stored, time, best; bool record; } cases[] = {
        {50.0f, 42.5f, 42.5f, true}, {40.0f, 42.5f, 40.0f, false}, {-1.0f, 3.0f, 3.0f, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        run.record->_score = c.stored;
        manager.TotalSeconds = c.time;
        manager.IsRecord = false;
        bool success = false;
        bool reward = false;
        manager.FinishChallenge(success, reward);
        // Finishing is what makes a trial succeed, so the slower second case is a success as well,
        // just not a record.
        EXPECT_TRUE(success);
        EXPECT_EQ(run.record->score(), c.best);
        EXPECT_EQ(manager.IsRecord, c.record);
    }
    // 42.5 seconds times 1000 gives 42500.
    EXPECT_EQ(Leaderboard::ScoreToSend(42.5f, true), 42500);
}

TEST(TrialInGameManager, TheFirstCompletionThatEarnsTheCarReportsItAndDoesNotPay)
{
    ChallengeRun run(ChallengeID::trial_1, {"", "car_012", 4, 1000, 30, 60}, GarageWithChallengeCar("trial_1"));
    auto& manager = StartRun<OpenTrial>(run, ChallengeID::trial_1);
    bool success = false;
    // Starts as true, so the check for false proves that the call wrote the value.
    bool reward = true;
    manager.FinishChallenge(success, reward);
    EXPECT_FALSE(reward);
    ASSERT_EQ(run.Events(ManagerAnalytics::EventType::car_ready_to_unlock), 1);
    // The first call completed the challenge and nothing has changed the car's ownership, so only
    // the completion differs between the two calls.
    manager.FinishChallenge(success, reward);
    EXPECT_TRUE(reward) << "a completed challenge pays";
    EXPECT_EQ(run.Events(ManagerAnalytics::EventType::car_ready_to_unlock), 1) << "a paying run reports nothing";
    for (const auto& event : ManagerAnalytics::queuedEvents)
        if (event.type == ManagerAnalytics::EventType::car_ready_to_unlock)
            EXPECT_EQ(event.parameters.at("unlock_type").text, "challenges_trial");
}

// A collider without a car input leaves the sensors free: the car that leaves the course later is sent back.
TEST(ZAV_TrialSpawnSensor, AColliderWithoutACarInputDoesNotHoldTheSensorsShut)
{
    ChallengeRun run(ChallengeID::trial_1);
    auto& manager = StartRun<TrialInGameManager>(run, ChallengeID::trial_1);
    GameObject& sensorObject = run.drive.engine().CreateGameObject("ZAV_TrialSpawnSensor");
    OpenSensor& sensor = sensorObject.AddComponent<OpenSensor>();
    run.drive.harness().frames(1);
    GameObject& stray = run.drive.engine().CreateGameObject("Stray");
    // The stray has the sensor's player layer and a PlayerTrigger, like the car's collider, so the
    // missing car input is what sets it apart.
    stray.SetLayer(sensor.playerLayer);
    stray.AddComponent<PlayerTrigger>();
    Collider& strayCollider = stray.AddComponent<SphereCollider>();
    sensor.OnTriggerEnter(strayCollider);
    EXPECT_FALSE(manager.RespawningPlayer());

    int respawns = 0;
    ZAV_CarInput* car = run.drive.driver()->currentCarInput.get();
    // The counter's address serves as the subscription key, and the lambda counts each respawn the
    // car is told to make.
    car->OnCarRespawn.Add(EventKey::Explicit(&respawns), [&] { ++respawns; });
    Collider* carTrigger = run.drive.driver()->PlayerCar->GetComponentInChildren<PlayerTrigger>()->GetComponent<Collider>();
    ASSERT_NE(carTrigger, nullptr);
    sensor.OnTriggerEnter(*carTrigger);
    // The callback is called by hand and no frame follows, so the respawn has to be raised inside
    // it. It would stay at 0 if the stray had left the sensors shut.
    EXPECT_EQ(respawns, 1);
    EXPECT_EQ(sensor.carInput.get(), car);
}

// The first tap's interstitial is up when the second comes: one request, one teleport once the ad has closed.
TEST(ZAV_WayPointManager, TwoRestoreTapsMakeOneInterstitialRequestAndOneTeleport)
{
    ChallengeRun run(ChallengeID::trial_1);
    std::unique_ptr<LocalAdsNetwork> network =
        MakeLocalAdsNetwork(run.drive.harness()->mainThread(), run.drive.harness()->log());
    // Copies the current host parts and swaps only the ads, so the rest of the host stays as the
    // drive set it up. The network is declared before the scope and is therefore destroyed after
    // it, which keeps the raw pointer valid while the scope lasts.
    GameHostParts parts = GameHost::parts();
    parts.ads = network.get();
    GameHostScope withAds(parts);
    Refactor::TorvaneAds& ads = AdsRig::Start(run.drive.harness());
    ASSERT_TRUE(run.drive.UntilCar());
    AdsRig::Fill(run.drive.harness(), *network, ads, AdOrchestrator::AdType::interstitial, 1);
    auto& manager = run.drive.harness().Spawn<ZAV_WayPointManager>();
    GameObject& checkpoint = run.drive.engine().CreateGameObject("Checkpoint");
    // The checkpoint lies 60 units from the car along x, far beyond the 0.05 tolerance used at the
    // end, so a car that was not moved cannot pass.
    checkpoint.transform().SetPosition(run.drive.driver()->PlayerCar->transform().position() + Vector3(60.0f, 0.5f, 0.0f));
    manager.SetLastCheckPoint(checkpoint.transform());
    int opened = 0;
    // The listener is registered as an object with a member function, so a small component
    // forwards each opening to the test's own counter.
    struct Opened : Component {
        int* count = nullptr;
        void Heard() { ++*count; }
    };
    Opened& listener = run.drive.harness().Spawn<Opened>();
    listener.count = &opened;
    ads.SetListener_OnAdOpened(AdOrchestrator::AdType::interstitial, &listener, &Opened::Heard);

    manager.RestoreCarLastCheckPoint();
    // No frame runs between the taps, so the second arrives while the first is still waiting for
    // its ad. A second request would show as a second opening.
    manager.RestoreCarLastCheckPoint();
    EXPECT_TRUE(manager.waitingForAd);
    // These frames let the ad open and close. Only then is the wait over and the car at the
    // checkpoint.
    run.drive.harness().frames(6);
    EXPECT_FALSE(manager.waitingForAd);
    EXPECT_EQ(opened, 1);
    EXPECT_NEAR(run.Body()->position().x, checkpoint.transform().position().x, 0.05f);
    EXPECT_EQ(ads.lastPlacement(), Network_Analytic_Placement::i_challenge_fail_retry);
}
