// One driving session by game mode: what each mode does to the scene at its start, challenge mode, the pause
// and the slow motion on the game clock, the reused ground piece of the safe spawn, the respawn volumes and
// a car template that arrives empty.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "AdsRig.h"
#include "DriveRun.h"
#include "actionphase/challenges/ChallengeInGameManager.h"
#include "actionphase/driving/AbortRespawn.h"
#include "actionphase/driving/AutoRespawn.h"
#include "actionphase/driving/Debug_ActionPhaseModules.h"
#include "actionphase/driving/LifeGuard.h"
#include "actionphase/driving/SecureSpawnCollider.h"
#include "actionphase/driving/TestCar.h"
#include "customization/model/PresetDatabase.h"
#include "platform/material.h"
#include "platform/mesh_renderer.h"
#include "platform/particles.h"
#include "vehicle/physics/TireMarksRenderer.h"
#include "vehicle/visuals/CarParticles.h"
#include "vehicle/physics/ZAV_TireSmoke.h"
#include "content/sectors/CitySector.h"
#include "content/drive/DrivingRespawn.h"
#include "content/sectors/SectorDressing.h"
#include "frame/BuildFlavour.h"
#include "frame/ManagerScenes.h"
#include "frame/InternetTimeUtility.h"
#include "frame/TimeManagerImpl.h"
#include "monetization/ads/TorvaneAds.h"
#include "multiplayer/car/NetVehicleController.h"
#include "vehicle/camera/VehicleCameraValues.h"
#include "vehicle/camera/VehicleCamera.h"
#include "vehicle/input/ZAV_CarInput.h"
#include "tutorial/guidance/ZAV_ExteriorPaintPGarage_Door.h"
#include "vehicle/car/CarStatus_ActionPhase.h"
#include "world/lighting/LightMapGlobalSwitcherHD.h"
#include "vehicle/input/ZAV_CarInput_Quillons.h"
#include "vehicle/visuals/TSTrafficSpawnerProfileConfigurator.h"
#include "world/quality/FPSMeasurement.h"
#include "world/quality/ParticleQuality.h"
#include "world/quality/PerformanceManager.h"
#include "world/quality/SavePerfomanceProfiles.h"
#include "world/traffic/TSTrafficSpawner.h"

namespace {
using GameState = ActionPhaseLogic::GameState;

// A DriveRun with a game clock, the ads and a record of the driver's events. The constructor does
// everything that must precede the scene start, the test then calls LoadDrive itself, and the
// checks read the events from states, readyFrame and carFrame. It must stay where it was built,
// because the listeners and the key hold its address.
struct Session {
    explicit Session(GameMode mode)
    {
        Engine& e = drive.engine();
        clock = &drive.harness().Spawn<TimeManagerImpl>();
        // The clock gets its time utility by hand, since no manager scene is loaded that would
        // wire the two together.
        clock->internetTimeUtiliy = &drive.harness().Spawn<InternetTimeUtility>();
        // LoadDrive's first load is not additive and clears the objects of the scene before it, so
        // both objects have to be marked as persistent.
        e.DontDestroyOnLoad(clock->gameObject());   // on the persistent managers in the game
        e.DontDestroyOnLoad(clock->internetTimeUtiliy->gameObject());
        ads = &AdsRig::Start(drive.harness());
        ads->RemovePlacement(Network_Analytic_Placement::banner_default);   // the rules start with it: see what the scene adds
        // Replaces the free mode that DriveRun's constructor has set; it has to happen before
        // LoadDrive, because the scene is set up by mode at its start.
        drive.scenes->currentGameMode = mode;
        // The listeners are added before any scene is loaded, so the events raised during the
        // scene start are recorded too.
        ActionPhaseLogic::NewGameState.Add(key, [this](GameState state) { states.push_back(state); });
        ActionPhaseLogic::ActionPhaseReady.Add(key, [this, &e] { readyFrame = e.time().frameCount(); });
        ActionPhaseLogic::NewCarInput.Add(key, [this, &e](ZAV_CarInput*) { carFrame = e.time().frameCount(); });
        // OnChallengeStart carries no state, so it is noted as a PlayMode entry in the same list.
        // That keeps its order against NewGameState visible: PlayMode followed by ChallengeMode
        // means the start event came first.
        ActionPhaseLogic::OnChallengeStart.Add(key, [this] { states.push_back(GameState::PlayMode); });
    }
    // The events are static and outlive the session, while the listeners capture it. The removal
    // runs in the destructor body, when the members they refer to still exist.
    ~Session()
    {
        ActionPhaseLogic::NewGameState.Remove(key);
        ActionPhaseLogic::ActionPhaseReady.Remove(key);
        ActionPhaseLogic::NewCarInput.Remove(key);
        ActionPhaseLogic::OnChallengeStart.Remove(key);
    }

    // Dereferences the driver's instance, so it may only be called once the driving scene is
    // loaded.
    ActionPhaseLogic& driver() { return *drive.driver(); }
    bool Has(std::string_view name) { return drive.engine().Find(name) != nullptr; }

    // Declared first and therefore destroyed last: clock and ads point to objects that live in its
    // engine.
    DriveRun drive;
    TimeManagerImpl* clock = nullptr;
    Refactor::TorvaneAds* ads = nullptr;
    // One key for all four events, made from this session's address, so the destructor can take
    // out exactly what the constructor put in.
    const EventKey key = EventKey::Explicit(this);
    std::vector<GameState> states;
    // Both frame numbers stay at -1 until their event is raised, which lets a test check that an
    // event never came.
    long long readyFrame = -1;
    long long carFrame = -1;
};
}  // namespace

// Every mode runs the same checks against one row of the table. The order of the start is read
// from frame numbers: the ready event first, the car on a strictly later frame.
TEST(DrivingSession, EachModeSetsTheSceneUpBeforeTheCarArrivesAFrameOrMoreLater)
{
    struct Case { GameMode mode; bool traffic; bool entryPoints; bool checkpointRun; };
    // Only Traffic expects the spawner objects, only Checkpoint expects the checkpoint group, and
    // Checkpoint is also the one row without challenge entry points.
    const Case cases[] = {
        {GameMode::Free, false, true, false},
        {GameMode::Checkpoint, false, false, true},
        {GameMode::Traffic, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        // Built inside the loop, so each mode gets a fresh engine, and the listeners of one case
        // are gone before the next one starts.
        Session session(c.mode);
        session.drive.LoadDrive();
        ASSERT_TRUE(session.drive.UntilCar());
        EXPECT_EQ(session.states, std::vector<GameState>{GameState::PlayMode});
        // Needed beside the next check: with readyFrame still at -1, any recorded car frame would
        // pass as later.
        EXPECT_GE(session.readyFrame, 0);
        EXPECT_GT(session.carFrame, session.readyFrame);
        EXPECT_TRUE(ActionPhaseLogic::IsActionPhaseReady());
        EXPECT_TRUE(session.ads->HasPlacement(Network_Analytic_Placement::i_in_game_countdown));
        EXPECT_TRUE(session.ads->HasPlacement(Network_Analytic_Placement::i_v2_zone_changed));
        // The constructor removed this placement, so finding it here would mean the scene had
        // added it back in an offline mode.
        EXPECT_FALSE(session.ads->HasPlacement(Network_Analytic_Placement::banner_default));
        EXPECT_EQ(session.Has("TrafficSpawner"), c.traffic);
        EXPECT_EQ(session.Has("TrafficMain"), c.traffic);
        // The search includes inactive objects, so a spawner that is merely switched off would
        // also count as present.
        EXPECT_EQ(session.drive.engine().FindObjectOfType<TSTrafficSpawner>(true) != nullptr, c.traffic);
        EXPECT_EQ(session.Has("ChallengeEntryPoint_radar_1"), c.entryPoints);
        EXPECT_EQ(session.Has("CheckpointModeGroup(Clone)"), c.checkpointRun);
        EXPECT_EQ(session.drive.engine().FindObjectOfType<TSTrafficSpawnerProfileConfigurator>(true) != nullptr, c.traffic);
        // LoadDrive loads through the engine and not through ManagerScenes, so the zone event is
        // raised by hand. The driver takes the zone over within the call; no frame runs in
        // between.
        ManagerScenes::OnZoneLoaded.Raise(Zone::Airport);
        EXPECT_EQ(session.driver().currentZone, Zone::Airport);
    }
}

// Entering a challenge: collectibles and entry points off, the traffic and the cars it spawned gone; the pause
// then comes back to challenge mode.
TEST(DrivingSession, ChallengeModeClearsTheTrafficAndThePauseReturnsToIt)
{
    // Starts in traffic mode so that there is a spawner and a TrafficMain object to clear away.
    Session session(GameMode::Traffic);
    session.drive.LoadDrive();
    ASSERT_TRUE(session.drive.UntilCar());
    ActionPhaseLogic& driver = session.driver();
    GameObject& cars = session.drive.engine().CreateGameObject("TrafficCarsContainer");
    GameObject& spawnerChild = session.drive.engine().CreateGameObject("Spawner", driver.trafficSpawner->transform());
    // The container is a root object and not a child of the spawner, so destroying the spawner's
    // hierarchy would leave it behind. It can only go by way of trafficCarsParent.
    spawnerChild.AddComponent<TSTrafficSpawner>().trafficCarsParent = cars;
    GameObject& blueprints = session.drive.engine().CreateGameObject("Blueprints");
    driver.AddBluePrintGroup(blueprints);
    // A Ref turns empty when its object is destroyed, so it can be tested afterwards, where the
    // plain reference would dangle.
    const Ref<GameObject> carsRef(&cars);
    // Drops the PlayMode of the scene start, so the list holds only what entering the challenge
    // raises.
    session.states.clear();

    driver.SetChallengeMode(ChallengeType::radar);
    session.drive.harness().frames(1);
    EXPECT_EQ(session.states, (std::vector<GameState>{GameState::PlayMode, GameState::ChallengeMode}))
        << "OnChallengeStart, then the new state";
    EXPECT_FALSE(carsRef);
    EXPECT_FALSE(session.Has("TrafficSpawner"));
    EXPECT_FALSE(session.Has("TrafficMain"));
    EXPECT_FALSE(session.Has("ChallengeEntryPoint_radar_1"));
    EXPECT_FALSE(blueprints.activeSelf());
    GameObject& late = session.drive.engine().CreateGameObject("LateBlueprints");
    // The driver remembers the last blueprint toggle and applies it to groups that register later;
    // otherwise a late group would stay visible in the middle of a challenge.
    driver.AddBluePrintGroup(late);
    EXPECT_FALSE(late.activeSelf()) << "a group registered after the toggle follows it";

    // Challenge mode alone gives no type, although radar was passed in above. The type is read
    // from a ChallengeInGameManager, and only while the driver is in challenge mode, which is why
    // the pause below hides it.
    EXPECT_EQ(driver.GetChallengeType(), ChallengeType::none) << "no challenge scene runs yet";
    session.drive.harness().Spawn<ChallengeInGameManager>().challengeType = ChallengeType::radar;
    EXPECT_EQ(driver.GetChallengeType(), ChallengeType::radar);

    driver.PauseGame();
    EXPECT_EQ(driver.GetChallengeType(), ChallengeType::none) << "paused";
    // The pause stored ChallengeMode as the state to return to, so resuming must not fall back to
    // PlayMode.
    driver.ResumePause();
    EXPECT_EQ(driver.gameState, GameState::ChallengeMode);
    EXPECT_EQ(driver.GetChallengeType(), ChallengeType::radar);
}

// Follows gameState, lastGameState and the time scale through calls that should do nothing as well
// as those that should act: a resume without a pause, a second pause and a slow-down request
// during the pause.
TEST(DrivingSession, PauseSlowsTheGameClockNearlyToAStopAndResumeRestoresTheStateBefore)
{
    Session session(GameMode::Free);
    session.drive.LoadDrive();
    ASSERT_TRUE(session.drive.UntilCar());
    ActionPhaseLogic& driver = session.driver();
    session.states.clear();

    driver.ResumePause();
    EXPECT_TRUE(session.states.empty()) << "nothing to resume";
    driver.PauseGame();
    EXPECT_EQ(driver.gameState, GameState::Paused);
    // Both the manager's scale and the engine's own are read, since the pause has to reach the
    // clock that the scene runs on. The tolerance is tight because the factor itself is close to
    // zero.
    EXPECT_NEAR(TimeManager::TimeScale(), ActionPhaseLogic::kPausedTimeFactor, 1e-9f);
    EXPECT_NEAR(session.drive.engine().time().timeScale(), ActionPhaseLogic::kPausedTimeFactor, 1e-9f);
    // If the second call stored the current state again, lastGameState would become Paused and the
    // resume would lead back into the pause.
    driver.PauseGame();
    EXPECT_EQ(driver.lastGameState, GameState::PlayMode) << "a second pause keeps the state to return to";
    // One entry only: the refused resume and the repeated pause raised no event.
    EXPECT_EQ(session.states, std::vector<GameState>{GameState::Paused});
    // Asks for half speed while paused. Were it applied, the game would run on at 0.5 behind the
    // pause.
    driver.PauseTime(0.5f, false, 0.0f, false, 0.5f, false);
    EXPECT_NEAR(TimeManager::TimeScale(), ActionPhaseLogic::kPausedTimeFactor, 1e-9f) << "held back while paused";

    driver.ResumePause();
    EXPECT_EQ(driver.gameState, GameState::PlayMode);
    EXPECT_FLOAT_EQ(TimeManager::TimeScale(), 1.0f);
    EXPECT_EQ(session.states, (std::vector<GameState>{GameState::Paused, GameState::PlayMode}));
}

// The slow motion counts its ramps on real time, so it ends on time at any game speed, and no pause can cut in.
TEST(DrivingSession, SlowMotionRunsItsRampsOnRealTimeAndRefusesThePauseMeanwhile)
{
    Session session(GameMode::Free);
    session.drive.LoadDrive();
    ASSERT_TRUE(session.drive.UntilCar());
    ActionPhaseLogic& driver = session.driver();
    int completed = 0;
    // The ramps take 0.5 s each. The checks fall at 0.3 s inside the first, at 0.7 s inside the
    // second and at 1.1 s after both, when the callback has run exactly once.
    driver.PlayBulletTimeByTime([&] { ++completed; }, 0.5f, 0.5f, 0.2f, true);
    EXPECT_EQ(driver.bulletTimeState, ActionPhaseLogic::BulletTimeState::DownHill);
    session.drive.harness().seconds(0.3);
    EXPECT_LT(TimeManager::TimeScale(), 1.0f);
    // Both the pause and the slow motion work on the time scale, so the request is dropped and not
    // queued: the state is still PlayMode after the call.
    driver.PauseGame();
    EXPECT_EQ(driver.gameState, GameState::PlayMode) << "refused during the slow motion";
    session.drive.harness().seconds(0.4);
    EXPECT_EQ(driver.bulletTimeState, ActionPhaseLogic::BulletTimeState::UpHill);
    EXPECT_EQ(completed, 0);
    session.drive.harness().seconds(0.4);
    EXPECT_EQ(driver.bulletTimeState, ActionPhaseLogic::BulletTimeState::End);
    EXPECT_EQ(completed, 1);

    bool released = false;
    // This variant asks a predicate when to leave the slow phase. The 2.0 s that follow are far
    // longer than the 0.2 s durations added together, so only the unreleased input can be holding
    // it in DownHill.
    driver.PlayBulletTimeByInput([&] { return released; }, [&] { ++completed; }, 0.2f, 0.2f, 0.2f, false);
    session.drive.harness().seconds(2.0);
    EXPECT_EQ(driver.bulletTimeState, ActionPhaseLogic::BulletTimeState::DownHill) << "held until released";
    released = true;
    // Half a second covers the way back up of 0.2 s, and the second completion raises the shared
    // counter from 1 to 2.
    session.drive.harness().seconds(0.5);
    EXPECT_EQ(completed, 2);
    driver.PauseGame();
    EXPECT_EQ(driver.gameState, GameState::Paused) << "accepted again once it has ended";
}

TEST(DrivingSession, ForceStopEndsTheSlowMotionAtOnceWithoutItsCompletion)
{
    Session session(GameMode::Free);
    session.drive.LoadDrive();
    ASSERT_TRUE(session.drive.UntilCar());
    ActionPhaseLogic& driver = session.driver();
    int completed = 0;
    // The stop comes at 0.5 s, halfway through the first ramp of 1.0 s.
    driver.PlayBulletTimeByTime([&] { ++completed; }, 1.0f, 1.0f, 0.2f, false);
    session.drive.harness().seconds(0.5);
    driver.ForceStopBulletTime();
    EXPECT_EQ(driver.bulletTimeState, ActionPhaseLogic::BulletTimeState::End);
    // Read without running a frame: the stop itself restores normal speed and does not leave it to
    // a later update.
    EXPECT_FLOAT_EQ(TimeManager::TimeScale(), 1.0f);
    // Another 2.5 s runs past the 2.0 s the two ramps would have taken, so a callback that was
    // only delayed would show up here.
    session.drive.harness().seconds(2.5);
    EXPECT_EQ(completed, 0);
}

// The scene's one ground piece is laid again for every safe spawn and watches the car of that spawn, not the
// first one: it waits for the new car's four wheels and upward speed before it goes.
TEST(DrivingSession, TheGroundPieceIsReusedAndReArmedForTheNextSafeSpawn)
{
    Session session(GameMode::Free);
    session.drive.LoadDrive();
    ASSERT_TRUE(session.drive.UntilCar());
    ActionPhaseLogic& driver = session.driver();
    ASSERT_TRUE(driver.secureCollider);
    const Ref<GameObject> piece = driver.secureCollider;
    // Time enough for the first car to settle and meet both conditions of the watcher, after which
    // the piece switches itself off but is not destroyed.
    session.drive.harness().seconds(3.0);
    EXPECT_FALSE(piece->activeSelf()) << "the first car stood on it and it went";

    const Ref<GameObject> firstCar = driver.PlayerCar;
    // Asks for a new car and lays the piece again. The driver's PlayerCar is cleared by the
    // request, so the UntilCar below really waits for the second car instead of returning at once
    // for the first.
    driver.SpawnPlayerSecureOtherCar(CarID::car_005);
    session.drive.harness().frames(1);
    EXPECT_EQ(driver.secureCollider.get(), piece.get()) << "one piece per scene";
    EXPECT_TRUE(piece->activeSelf());
    const SecureSpawnCollider& watcher = *piece->GetComponent<SecureSpawnCollider>();
    // Both conditions were met by the first car. Left set, they would let the piece go before the
    // second car had landed on it.
    EXPECT_FALSE(watcher.condition_grounded);
    EXPECT_FALSE(watcher.condition_velocity);
    ASSERT_TRUE(session.drive.UntilCar());
    EXPECT_FALSE(firstCar);
    // One more frame after the arrival, for the watcher to take up the new car's body.
    session.drive.harness().frames(1);
    EXPECT_EQ(watcher.mRigidbody.get(), driver.PlayerCar->GetComponent<Rigidbody>());
    session.drive.harness().seconds(3.0);
    EXPECT_FALSE(piece->activeSelf());
}

// A car lost under the world comes back at the safe point of the zone last loaded.
TEST(DrivingSession, ACarFallingUnderTheWorldIsPutBackAtTheSafePointOfItsZone)
{
    struct Case { Zone zone; Vector3 safePoint; };
    // The garage has no safe point of its own here and falls back to the city's.
    const Case cases[] = {
        {Zone::City, CitySector::kSafePoint},
        {Zone::Airport, DrivingRespawn::kAirportSafePoint},
        {Zone::Forest, DrivingRespawn::kForestSafePoint},
        {Zone::Garage, CitySector::kSafePoint},
    };
    // One session serves all the rows, so each fall starts from a car that the row before has put
    // back.
    Session session(GameMode::Free);
    session.drive.LoadDrive();
    ASSERT_TRUE(session.drive.UntilCar());
    session.drive.harness().seconds(1.0);
    ActionPhaseLogic& driver = session.driver();
    EXPECT_EQ(session.drive.engine().FindObjectsOfType<LifeGuard>().size(), 3u);
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.zone));
        // Set directly and not through OnZoneLoaded, so that only the choice of the safe point by
        // zone is under test.
        driver.currentZone = c.zone;
        Rigidbody& body = *driver.PlayerCar->GetComponent<Rigidbody>();
        const Vector3 fallen{100.0f, DrivingRespawn::kLifeGuardTopY - 5.0f, 50.0f};
        // The transform and the body are moved together, so that neither carries the old position
        // into the next physics step.
        body.transform().SetPosition(fallen);
        body.SetPosition(fallen);
        // Gives the guard volume the frames it needs to notice the car and the teleport to end.
        // The car may settle a little meanwhile, hence the tolerance of 0.5.
        session.drive.harness().frames(3);
        const Vector3 at = driver.PlayerCar->transform().position();
        EXPECT_NEAR(at.x, c.safePoint.x, 0.5f);
        EXPECT_NEAR(at.z, c.safePoint.z, 0.5f);
        EXPECT_GT(at.y, DrivingRespawn::kLifeGuardTopY);
        EXPECT_NEAR(at.y, c.safePoint.y, 0.5f);
    }
}

// A stuck car goes back to a checkpoint of the sector loaded last, not to the nearest city junction while the
// city is gone; a garage visit keeps the sector's list.
TEST(DrivingSession, AStuckCarIsPutBackAtACheckpointOfTheSectorLoaded)
{
    struct Case { Zone zone; Vector3 stuckAt; WorldLayout::Area area; };
    // The order of the rows matters. Garage comes right after Airport and expects the airport's
    // area, because a garage visit leaves the sector's list alone; placed first, it would find the
    // city's list.
    const Case cases[] = {
        {Zone::Airport, {1500.0f, 1.0f, -300.0f}, WorldLayout::kAirport},
        {Zone::Garage, {520.0f, 1.0f, 30.0f}, WorldLayout::kAirport},
        {Zone::Forest, {560.0f, 1.0f, 560.0f}, WorldLayout::kOffroad},
        {Zone::City, {480.0f, 1.0f, 40.0f}, WorldLayout::kCity},
    };
    Session session(GameMode::Free);
    session.drive.LoadDrive();
    ASSERT_TRUE(session.drive.UntilCar());
    session.drive.harness().seconds(1.0);
    AutoRespawn& respawn = *session.drive.engine().FindObjectOfType<AutoRespawn>();
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.zone));
        // The zone event alone switches the checkpoint list; the sector scenes themselves are not
        // loaded.
        ManagerScenes::OnZoneLoaded.Raise(c.zone);
        Rigidbody& body = *session.driver().PlayerCar->GetComponent<Rigidbody>();
        body.transform().SetPosition(c.stuckAt);
        body.SetPosition(c.stuckAt);
        // Called directly, without waiting for the car to be judged stuck. It moves the car within
        // the call, so the position can be read with no frame in between.
        respawn.RespawnCar();
        const Vector3 at = session.driver().PlayerCar->transform().position();
        EXPECT_TRUE(c.area.Contains(at.x, at.z)) << at.x << ", " << at.z;
        // Lying in the right area is not enough: the car must be within 0.1 of a point in the
        // current list.
        const auto on = std::find_if(respawn.checkpoints.begin(), respawn.checkpoints.end(), [&](const Ref<GameObject>& point) {
            return Vector3::Distance(point->transform().position(), at) < 0.1f;
        });
        EXPECT_NE(on, respawn.checkpoints.end()) << "at a checkpoint";
        // Lets the teleport finish, since it holds the car paused and without gravity until a
        // later step, before the next row moves the body again.
        session.drive.harness().frames(2);
    }
}

// The AbortRespawn volume sets a height limit on the car that enters it and lifts the limit when
// the car leaves. RespawnCar serves only as the means to move the car in and out.
TEST(DrivingSession, UnderTheRoofTheInPlaceRespawnIsClampedAndLeavingEndsTheClamp)
{
    Session session(GameMode::Free);
    session.drive.LoadDrive();
    ASSERT_TRUE(session.drive.UntilCar());
    ActionPhaseLogic& driver = session.driver();
    // The clamp fields are reached through ZAV_CarInput_Quillons, so the driver's general input
    // pointer has to be cast, and the cast fails with null for another kind of input.
    auto* car = dynamic_cast<ZAV_CarInput_Quillons*>(driver.currentCarInput.get());
    ASSERT_NE(car, nullptr);
    const GameObject& volume = session.drive.engine().FindObjectOfType<AbortRespawn>()->gameObject();
    // Halfway along the roof, on the line of the main avenue and 0.5 above zero height.
    const Vector3 under = {SectorDressing::kRoofStartX + SectorDressing::kRoofLength * 0.5f, 0.5f, WorldLayout::kMainAvenueZ};
    driver.RespawnCar(under, driver.PlayerCar->transform().rotation());
    // The volume reacts to the car in the physics steps, so some time has to pass before the clamp
    // is there, and again below before it is gone.
    session.drive.harness().seconds(0.3);
    EXPECT_TRUE(car->clampRespawn);
    EXPECT_NEAR(car->maxHeight, volume.transform().position().y, 1e-3f);
    driver.RespawnCar(CitySector::kSpawnPosition + Vector3::up() * 0.5f, driver.PlayerCar->transform().rotation());
    session.drive.harness().seconds(0.3);
    EXPECT_FALSE(car->clampRespawn);
}

// An empty car template is reported by car and leaves the drive without a car; the pause goes on working.
TEST(DrivingSession, AnEmptyCarTemplateIsReportedAndTheDriveGoesOnWithoutACar)
{
    Session session(GameMode::Free);
    // The builder adds nothing, so the instance is a valid object without any car component.
    session.drive.engine().RegisterTemplate("EmptyCar", [](GameObject&) {});
    session.drive.LoadDrive();
    ASSERT_TRUE(session.drive.UntilCar());
    ActionPhaseLogic& driver = session.driver();
    // The two ways a template can come in empty: an object without a car input, and null. Neither
    // may add a second car input to the scene.
    driver.OnSpawnCarLoaded(session.drive.engine().LoadTemplate("EmptyCar"), CarID::car_005);
    driver.OnSpawnCarLoaded(nullptr, CarID::car_005);
    EXPECT_EQ(session.drive.engine().FindObjectsOfType<ZAV_CarInput>().size(), 1u) << "only the first car";
    EXPECT_TRUE(session.drive.engine().log().Contains("the car template of car_005 arrived empty"));
    // SpawnCar clears the driver's car fields, then null arrives in the same frame in place of the
    // template. The driver is left with no car at all, and pausing must not depend on one.
    driver.SpawnCar(CarID::car_005);
    driver.OnSpawnCarLoaded(nullptr, CarID::car_005);
    EXPECT_FALSE(driver.PlayerCar);
    EXPECT_FALSE(driver.currentCarInput);
    driver.PauseGame();
    EXPECT_EQ(driver.gameState, GameState::Paused);
}

TEST(DrivingSession, AReleaseBuildHasNoDeveloperButtonsInTheDrivingScene)
{
    // The counterpart of the developer buttons test, which needs a developer build; here that
    // flavour is skipped.
    if (IsDeveloperBuild()) GTEST_SKIP() << "developer flavour";
    Session session(GameMode::Free);
    session.drive.LoadDrive();
    ASSERT_TRUE(session.drive.UntilCar());
    EXPECT_EQ(session.drive.engine().FindObjectOfType<Debug_ActionPhaseModules>(true), nullptr);
    // A missing button could also be one that was just not spawned, so the templates are checked
    // as well: they are not even registered.
    for (const char* resource : {"SkipBeaconsZoneButton", "DayNightButton", "TestDriveButton", "ChangeCarsInActionPhase"}) {
        EXPECT_FALSE(session.drive.engine().HasTemplate(resource)) << resource;
    }
}

// Online no drive-in garage door opens; the rule goes with the driving scene.
TEST(DrivingSession, OnlineTheGarageDoorsStayShutUntilTheDrivingSceneGoes)
{
    Session session(GameMode::Multiplayer);
    session.drive.LoadDrive();
    // No UntilCar here: online the scene brings no car by itself, and waiting for one would use up
    // the limit.
    session.drive.harness().frames(2);
    EXPECT_FALSE(ZAV_ExteriorPaintPGarage_Door::DoorMayOpen());
    // An empty scene to go to. Loading it without the additive mode unloads the driving scene, and
    // with it the rule that keeps the doors shut.
    session.drive.engine().scenes().RegisterScene("Elsewhere", 99, [](Engine&) {});
    session.drive.engine().scenes().LoadScene("Elsewhere");
    session.drive.harness().frames(1);
    EXPECT_TRUE(ZAV_ExteriorPaintPGarage_Door::DoorMayOpen());
}

// Online the scene starts with no car of its own, no traffic, entry points or collectibles, and the banner among
// its placements; the owner's networked car is wired when it connects (a guest's is left alone).
TEST(DrivingSession, OnlineTheSceneStartsWithoutACarAndWiresTheOwnersCarWhenItConnects)
{
    Session session(GameMode::Multiplayer);
    session.drive.LoadDrive();
    session.drive.harness().frames(3);
    ActionPhaseLogic& driver = session.driver();
    EXPECT_EQ(session.states, std::vector<GameState>{GameState::PlayMode});
    EXPECT_TRUE(ActionPhaseLogic::IsActionPhaseReady());
    // The banner was removed by the Session constructor, so its presence shows that the scene adds
    // it online, unlike in the offline modes.
    for (const Network_Analytic_Placement placement :
         {Network_Analytic_Placement::banner_default, Network_Analytic_Placement::i_in_game_countdown,
          Network_Analytic_Placement::i_v2_zone_changed}) {
        EXPECT_TRUE(session.ads->HasPlacement(placement)) << static_cast<int>(placement);
    }
    EXPECT_FALSE(session.Has("TrafficSpawner"));
    EXPECT_FALSE(session.Has("TrafficMain"));
    EXPECT_FALSE(session.Has("ChallengeEntryPoint_radar_1"));
    EXPECT_FALSE(driver.LastToggleBlueprints);
    EXPECT_FALSE(driver.PlayerCar);
    // Still the initial value: NewCarInput has not been raised.
    EXPECT_EQ(session.carFrame, -1);

    // Builds a networked car while it is inactive, so the input, the camera values and the
    // ownership are all in place before its components wake. CompleteCarSetUp then reports the car
    // as connected, and one frame lets the driver react.
    const auto connect = [&](const std::string& name, bool owner) -> ZAV_CarInput& {
        GameObject& car = session.drive.engine().CreateGameObject(name);
        car.SetActive(false);
        ZAV_CarInput& input = car.AddComponent<ZAV_CarInput>();
        session.drive.engine().CreateGameObject("CameraValues", car.transform()).AddComponent<VehicleCameraValues>();
        NetVehicleController& controller = car.AddComponent<NetVehicleController>();
        controller.IsOwner = owner;
        car.SetActive(true);
        controller.CompleteCarSetUp();
        session.drive.harness().frames(1);
        return input;
    };
    // The guest connects first, while the driver has no car, so any wiring of the wrong car would
    // show at once.
    connect("GuestCar", false);
    EXPECT_FALSE(driver.currentCarInput) << "a guest's car is not ours";
    EXPECT_EQ(session.carFrame, -1);
    ZAV_CarInput& own = connect("OwnCar", true);
    EXPECT_EQ(driver.currentCarInput.get(), &own);
    EXPECT_GE(session.carFrame, 0);
    ASSERT_TRUE(driver.vehicleCamera);
    // Child 0 is the CameraValues object, the first and only child that connect gives the car.
    EXPECT_EQ(driver.vehicleCamera->GetTarget(), &own.transform().GetChild(0)->gameObject())
        << "the chase camera takes the car's camera values";
}

// Around a cinematic the car's camera view is swapped and put back; without an earlier swap nothing changes.
TEST(DrivingSession, TheCinematicCameraSwapReturnsToTheViewTheCarHad)
{
    Session session(GameMode::Free);
    session.drive.LoadDrive();
    ASSERT_TRUE(session.drive.UntilCar());
    ActionPhaseLogic& driver = session.driver();
    // The view is static and not tied to one car, so the test reads what it finds and does not
    // assume a default.
    const GameplayCameraView before = CarStatus_ActionPhase::currentView;
    // Nothing has been stored yet; restoring an unset view here would change the player's camera.
    driver.RestoreCameraCarCinematic();
    EXPECT_EQ(CarStatus_ActionPhase::currentView, before);
    driver.SetCameraCarCinematic(GameplayCameraView::NewInteriorCamera);
    EXPECT_EQ(CarStatus_ActionPhase::currentView, GameplayCameraView::NewInteriorCamera);
    driver.RestoreCameraCarCinematic();
    EXPECT_EQ(CarStatus_ActionPhase::currentView, before);

    // With the car gone there is no camera to swap, and the call only logs that the reference was
    // not found.
    driver.DeleteLastCar();
    driver.SetCameraCarCinematic(GameplayCameraView::NewInteriorCamera);
    EXPECT_TRUE(session.drive.engine().log().Contains("No se encontro la referencia"));
}

// A challenge reset reloads the sector and the challenge's scene under the driving scene, which keeps its car.
TEST(DrivingSession, AChallengeResetReloadsTheSectorAndTheChallengeSceneAndKeepsTheCar)
{
    Session session(GameMode::Free);
    session.drive.engine().scenes().LoadScene(SceneName(Scenes::LV_02Game));
    // The sector and the challenge come in through ManagerScenes, unlike in LoadDrive, because the
    // same manager is asked at the end whether they are loaded.
    session.drive.scenes->LoadAdditiveSceneSync(Scenes::LA_02_SceneCITY);
    session.drive.scenes->LoadAdditiveSceneSync(Scenes::LA_05_Challenge_RADAR_01);
    ASSERT_TRUE(session.drive.UntilCar());
    ActionPhaseLogic& driver = session.driver();
    const Ref<GameObject> car = driver.PlayerCar;
    ASSERT_NE(LightMapGlobalSwitcherHD::instance(), nullptr);
    // An object of the sector, held by Ref. Empty afterwards, together with a new instance, it
    // proves an unload and a fresh load; a sector that had simply stayed would keep it.
    const Ref<GameObject> oldSky(&LightMapGlobalSwitcherHD::instance()->gameObject());
    driver.ResetChallenge(Scenes::LA_02_SceneCITY, ChallengeID::radar_1);
    session.drive.harness().frames(10);
    EXPECT_FALSE(oldSky) << "the sector was unloaded";
    EXPECT_NE(LightMapGlobalSwitcherHD::instance(), nullptr) << "and loaded again";
    EXPECT_TRUE(session.drive.scenes->SceneIsLoaded(Scenes::LA_02_SceneCITY));
    EXPECT_TRUE(session.drive.scenes->SceneIsLoaded(Scenes::LA_05_Challenge_RADAR_01));
    // The car belongs to the driving scene, which is not reloaded, so the same object must still
    // be alive.
    EXPECT_TRUE(car);
}

// With a final profile the scene samples the frame rate once: 1 s after its start, over 5 s of game time.
TEST(DrivingSession, WithAFinalProfileTheSceneSamplesTheFrameRateOnce)
{
    Session session(GameMode::Free);
    Engine& engine = session.drive.engine();
    PerformanceManager& performance = session.drive.harness().Spawn<PerformanceManager>();
    performance.state = PerformanceManager::PerfomanceMode::Automatic_Final;
    FPSMeasurement& measurement = session.drive.harness().Spawn<FPSMeasurement>();
    engine.DontDestroyOnLoad(performance.gameObject());
    engine.DontDestroyOnLoad(measurement.gameObject());
    session.clock->ResumeTime(false, 0.0f, true);   // the drive's load resumes the clock
    session.drive.LoadDrive();
    // Of these 3.0 s the first is the delay, so 2.0 s count towards the sample. The paused 2.0 s
    // add nothing and the next 2.5 s bring it to 4.5 s, short of the 5 s needed.
    session.drive.harness().seconds(3.0);
    session.clock->PauseTime(0.5f, false, 0.0f, false, 0.5f, true);
    session.drive.harness().seconds(2.0);
    session.clock->ResumeTime(false, 0.0f, true);
    session.drive.harness().seconds(2.5);
    EXPECT_EQ(ActionPhaseLogic::averagueFPS, 0) << "4.5 s counted: the paused frames do not count";
    // Brings the counted time to 5.5 s, so the sample closes and the average is stored.
    session.drive.harness().seconds(1.0);
    EXPECT_EQ(ActionPhaseLogic::averagueFPS, 60);
    session.drive.harness().seconds(7.0);
    EXPECT_EQ(ActionPhaseLogic::averagueFPS, 60);
}

// A measurement that lands on its final profile while the scene runs starts the same one sample.
TEST(DrivingSession, AProfileModeTurningFinalDuringTheDriveStartsTheSample)
{
    Session session(GameMode::Free);
    Engine& engine = session.drive.engine();
    PerformanceManager& performance = session.drive.harness().Spawn<PerformanceManager>();
    performance.state = PerformanceManager::PerfomanceMode::Automatic;
    FPSMeasurement& measurement = session.drive.harness().Spawn<FPSMeasurement>();
    engine.DontDestroyOnLoad(performance.gameObject());
    engine.DontDestroyOnLoad(measurement.gameObject());
    session.clock->ResumeTime(false, 0.0f, true);
    session.drive.LoadDrive();
    // Longer than the delay of 1 s and the sample of 5 s together, so a sample started by mistake
    // would have ended and left a value.
    session.drive.harness().seconds(7.0);
    EXPECT_EQ(ActionPhaseLogic::averagueFPS, 0) << "still measuring: no sample";
    // Setting the field raises no event, so the change is announced by hand; the driver starts the
    // sample from that event. The 6.5 s below cover delay and sample.
    performance.state = PerformanceManager::PerfomanceMode::Automatic_Final;
    PerformanceManager::OnStateProfileChanged.Raise();
    session.drive.harness().seconds(6.5);
    EXPECT_EQ(ActionPhaseLogic::averagueFPS, 60);
}

// Every sector load chooses the graphics profile again: no saved profile measures, a saved one is restored;
// leaving the drive mid-measurement stops it, so the next drive measures again.
TEST(DrivingSession, EachSectorLoadChoosesTheGraphicsProfileAndLeavingStopsAMeasurement)
{
    Session session(GameMode::Free);
    PerformanceManager& performance = session.drive.harness().Spawn<PerformanceManager>();
    performance.performanceTable = std::make_shared<PerformanceTable>();
    // Two profiles, so that the index 1 saved below is a valid entry of the table.
    performance.performanceTable->profiles = {std::make_shared<Profile>(), std::make_shared<Profile>()};
    session.drive.engine().DontDestroyOnLoad(performance.gameObject());
    // A saved profile is kept outside the session, so one left from before has to go for the first
    // load to find none.
    SavePerfomanceProfiles::RemoveSaveProfile();
    session.drive.LoadDrive();
    ASSERT_TRUE(session.drive.UntilCar());
    ManagerScenes::OnZoneLoaded.Raise(Zone::City);
    EXPECT_EQ(performance.GetState(), PerformanceManager::PerfomanceMode::Automatic);

    // With index 1 saved, the next zone load must take it over as final instead of measuring
    // again.
    SavePerfomanceProfiles::SaveFinalProfile(1, false);
    ManagerScenes::OnZoneLoaded.Raise(Zone::Airport);
    EXPECT_EQ(performance.GetState(), PerformanceManager::PerfomanceMode::Automatic_Final);
    EXPECT_EQ(performance.actualProfileIndex, 1);

    SavePerfomanceProfiles::RemoveSaveProfile();
    ManagerScenes::OnZoneLoaded.Raise(Zone::City);
    ASSERT_EQ(performance.GetState(), PerformanceManager::PerfomanceMode::Automatic);
    // Disabling the driver's object stands for leaving the drive. The running measurement is
    // broken off into Benchmark and not into a final mode, which would pass for a finished result.
    ActionPhaseLogic::instance()->gameObject().SetActive(false);
    EXPECT_EQ(performance.GetState(), PerformanceManager::PerfomanceMode::Benchmark);
}

// A car marked as a test vehicle arrives in the test livery; an unmarked car keeps its own paint.
TEST(DrivingSession, AMarkedTestCarArrivesInTheTestLivery)
{
    Session session(GameMode::Free);
    Engine& engine = session.drive.engine();
    for (const bool marked : {false, true}) {
        // The two templates differ only in the TestCar component, so a different paint can come
        // only from that mark. The flag is captured by value because the builder runs later, after
        // the loop.
        engine.RegisterTemplate(marked ? "MarkedCar" : "UnmarkedCar", [marked](GameObject& root) {
            root.AddComponent<ZAV_CarInput>();
            root.AddComponent<CarStatus_ActionPhase>();
            if (marked) root.AddComponent<ActionPhase::TestCar>();
            GameObject& body = root.engine().CreateGameObject("Body", root.transform());
            auto paint = std::make_shared<Material>(std::make_shared<Shader>("Car/Body"));
            paint->SetColor("_ColorA", Color::black());
            body.AddComponent<MeshRenderer>().SetSharedMaterial(paint);
        });
    }
    session.drive.LoadDrive();
    ASSERT_TRUE(session.drive.UntilCar());
    ActionPhaseLogic& driver = session.driver();
    const Customization::PresetDatabase& presets = Customization::PresetDatabase::presetDatabase();
    ASSERT_NE(presets.GetSkinByID("Car_001_TC"), nullptr);
    const Customization::SkinPreset* livery = &presets.GetSkinByID("Car_001_TC")->skin;
    EXPECT_EQ(presets.GetSkinByID("Car_999_XX"), nullptr);
    // Goes through driver.PlayerCar on every call, because the car is replaced between the two
    // checks.
    auto bodyPaint = [&] {
        MeshRenderer* body = driver.PlayerCar->transform().Find("Body")->gameObject().GetComponent<MeshRenderer>();
        return body->material()->GetColor("_ColorA");
    };

    // Hands the template straight to the driver, which wires the car within the call. Both cars
    // arrive under the same CarID, so the ID cannot explain the difference either.
    driver.OnSpawnCarLoaded(engine.LoadTemplate("UnmarkedCar"), CarID::car_005);
    EXPECT_EQ(bodyPaint(), Color::black());
    driver.OnSpawnCarLoaded(engine.LoadTemplate("MarkedCar"), CarID::car_005);
    EXPECT_EQ(bodyPaint(), livery->bodyColor.colorA);
}

// The graphics profile trims the drive's effects: on Low the contact particles keep a quarter of their budget,
// the tire marks fewer and longer marks and the tire smoke a shorter life; Medium keeps half of them.
TEST(DrivingSession, TheLowProfileTrimsTheDrivesParticlesTireMarksAndSmoke)
{
    Session session(GameMode::Free);
    PerformanceManager& performance = session.drive.harness().Spawn<PerformanceManager>();
    performance.performanceTable = std::make_shared<PerformanceTable>();
    for (int i = 0; i < 4; ++i) performance.performanceTable->profiles.push_back(std::make_shared<Profile>());
    session.drive.engine().DontDestroyOnLoad(performance.gameObject());
    // Chosen before the load, so the scene starts on Medium and the first row below is already a
    // change of profile.
    performance.SetManualProfile(1);
    session.drive.LoadDrive();
    ASSERT_TRUE(session.drive.UntilCar());
    Engine& engine = session.drive.engine();
    ParticleSystem& sparks = *engine.FindObjectOfType<CarParticles>()->sparksParticleSystem;
    TireMarksRenderer& asphalt = *engine.Find("Marks Asphalt")->GetComponent<TireMarksRenderer>();
    TireMarksRenderer& centre = *engine.Find("Marks Asphalt Centre")->GetComponent<TireMarksRenderer>();
    ZAV_TireSmoke& smoke = *engine.FindObjectOfType<ZAV_TireSmoke>();
    // Taken from the configured entry for index 2 and not from the live system, whose maximum the
    // starting profile may already have cut.
    const int budget = sparks.GetComponent<ParticleQuality>()->perfomanceConfig.at(2).maxParticles;

    struct Case { int profile; int particles; int marks; int centreMarks; float smokeSeconds; };
    // Low runs before Medium, which also shows that the cuts do not add up: after a quarter the
    // next value is half of the full budget. With a budget of 100 that is 25, then 50, in whole
    // particles.
    for (const Case c : {Case{0, budget / 4, 256, 64, 2.0f}, Case{1, budget / 2, 512, 128, 4.0f}}) {
        SCOPED_TRACE(c.profile);
        performance.SetManualProfile(c.profile);
        // The listeners hear of a change one per frame.
        session.drive.harness().frames(static_cast<int>(PerformanceManager::OnPerformanceProfileChanged.Snapshot().size()) + 2);
        EXPECT_EQ(sparks.main.maxParticles, c.particles);
        EXPECT_EQ(asphalt.maxMarks, c.marks);
        EXPECT_EQ(centre.maxMarks, c.centreMarks);
        EXPECT_FLOAT_EQ(smoke.maxLifetime, c.smokeSeconds);
    }
}
