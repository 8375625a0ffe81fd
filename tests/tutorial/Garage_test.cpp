// The drive-in garages of the city sector in a real drive: entering one hands the garage scene its car and the
// next drive its spawn point in front of the garage; online, with the interface blocked or for anything but the
// player's car nothing happens; the door opens for the player's car only while the driving scene allows it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../actionphase/DriveRun.h"
#include "actionphase/driving/PlayerTrigger.h"
#include "actionphase/hud/UIShowVehicleToUnlock.h"
#include "frame/analytics/ManagerAnalytics.h"
#include "platform/animator.h"
#include "platform/mesh_renderer.h"
#include "platform/physics_collider.h"
#include "platform/scene_manager.h"
#include "playerdata/ManagerPlayerData.h"
#include "playerdata/PlayerInfo_DAO.h"
#include "tutorial/guidance/ZAV_ExteriorPaintGarage_SceneTrigger.h"
#include "tutorial/guidance/ZAV_ExteriorPaintPGarage_Door.h"
#include "ui/navigation/UINavigationManager.h"

using ZUNO::FTUE::ZAV_ExteriorPaintGarage_SceneTrigger;

namespace {
// An ordinary struct and not a fixture, so a test can build a fresh drive inside a loop. A
// constructor cannot use the fatal assertions, so the outcome is kept in started; check it before
// calling the helpers, which follow what they find without testing for null.
struct GarageDrive {
    explicit GarageDrive(GameMode mode = GameMode::Free)
    {
        // The mode has to be set before the drive loads, since loading starts with the next line.
        drive.scenes->currentGameMode = mode;
        drive.LoadDrive();
        started = drive.UntilCar();
        drive.harness().frames(2);
        UINavigationManager::instance()->ToggleUserInput(true);   // as at the end of the drive's loading
        // The event queue is shared and already holds whatever loading has logged. Emptying it
        // here means that garageAccess reports only what the test itself causes.
        ManagerAnalytics::queuedEvents.clear();
    }
    // Takes the bare garage name, so "city_1" looks for "GarageEntrance_city_1". The name must
    // exist in the loaded sector.
    ZAV_ExteriorPaintGarage_SceneTrigger& entrance(const std::string& name)
    {
        return *drive.engine().Find("GarageEntrance_" + name)->GetComponent<ZAV_ExteriorPaintGarage_SceneTrigger>();
    }
    // The door component sits somewhere below the garage object, so it is searched for in the
    // children of "Garage_" plus the name.
    ZAV_ExteriorPaintPGarage_Door& door(const std::string& name)
    {
        GameObject* garage = drive.engine().Find("Garage_" + name);
        return *garage->GetComponentInChildren<ZAV_ExteriorPaintPGarage_Door>();
    }
    Collider& car() { return *drive.driver()->PlayerCar->GetComponentInChildren<PlayerTrigger>()->GetComponent<Collider>(); }
    // Picks the garage entries out of the queue in the order they were logged. Comparing the whole
    // list therefore checks the number of events as well as their ids.
    std::vector<std::string> garageAccess() const
    {
        std::vector<std::string> access;
        for (const auto& event : ManagerAnalytics::queuedEvents)
            if (event.type == ManagerAnalytics::EventType::garage_access) access.push_back(event.parameters.at("garage_id").text);
        return access;
    }
    // Null when no such object exists, which the tests take as the sign that no garage was opened.
    UIShowVehicleToUnlock* carrier() { return drive.engine().FindObjectOfType<UIShowVehicleToUnlock>(); }

    DriveRun drive;
    bool started = false;
};

// A door without renderers counts as not shown; all_of is true for an empty range, so such a door
// would otherwise pass. A false result means that at least one renderer is off, not that all of
// them are.
bool InteriorShown(ZAV_ExteriorPaintPGarage_Door& door)
{
    return !door.interiorRenderers.empty() &&
           std::all_of(door.interiorRenderers.begin(), door.interiorRenderers.end(),
                       [](const Ref<MeshRenderer>& renderer) { return renderer->enabled(); });
}
}  // namespace

// No frame runs after the trigger is entered, so everything checked here, including the change of
// scene, has to happen within that one call.
TEST(GarageEntrance, DrivingIntoCityOneLoadsTheGarageOnTheSelectedCarsWorkshopAndStoresTheWayBack)
{
    GarageDrive run;
    ASSERT_TRUE(run.started);
    auto& entrance = run.entrance("city_1");
    ComponentHooks::TriggerEnter(entrance, run.car());

    const ManagerScenes& scenes = *run.drive.scenes;
    // Both the flag and the stored point are asserted before the point is read, because reading an
    // empty one would be undefined.
    ASSERT_TRUE(scenes.overrideSpawnPoint);
    ASSERT_TRUE(scenes.spawnPoint);
    const CarSpawnPoint& back = *scenes.spawnPoint;
    EXPECT_EQ(back.cameFrom, CarSpawnPointType::GaragePaint);
    EXPECT_TRUE(back.loadMapSector);
    EXPECT_EQ(back.mapSector, Scenes::LA_02_SceneCITY);
    EXPECT_EQ(back.globalPosition, entrance.returnSpawnPoint->transform().position());
    // The check above only shows that the point was copied from the entrance's marker. This one
    // pins the marker itself to its place in the city, to within a centimetre.
    EXPECT_LT((back.globalPosition - Vector3(262.0f, 0.15f, -101.75f)).magnitude(), 0.01f) << "on the road before it";
    EXPECT_EQ(scenes.garageID, 2);
    EXPECT_TRUE(ManagerPlayerData::ProfileRecord()->garageVisited());
    EXPECT_EQ(run.garageAccess(), std::vector<std::string>{"physical_garage_city_1"});
    ASSERT_NE(run.carrier(), nullptr);
    EXPECT_EQ(run.carrier()->carID, ManagerPlayerData::ProfileRecord()->selectedCar());
    EXPECT_TRUE(run.carrier()->goToCustomize);
    EXPECT_EQ(scenes.GetCurrentScene(), Scenes::LA_01_GarageMenu_01);
}

// The override has to be given before the car enters, as the entry itself fills in the carrier.
// Without one, the same entry opens on the selected car and goes on to customising, as the test
// above shows.
TEST(GarageEntrance, AnOverrideCarOpensTheGarageOnThatCarWithoutTheWorkshop)
{
    GarageDrive run;
    ASSERT_TRUE(run.started);
    auto& entrance = run.entrance("city_0");
    entrance.OverrideGarageGoToCar(CarID::car_007);
    ComponentHooks::TriggerEnter(entrance, run.car());
    ASSERT_NE(run.carrier(), nullptr);
    EXPECT_EQ(run.carrier()->carID, CarID::car_007);
    EXPECT_FALSE(run.carrier()->goToCustomize);
    EXPECT_EQ(run.garageAccess(), std::vector<std::string>{"physical_garage_city_0"});
}

// Nothing is stored and nothing loads: online, with the interface blocked (a screen change under way), for a
// collider that is not the player's car, and with the workshop switched off.
TEST(GarageEntrance, EnteringDoesNothingOnlineWhileInputIsBlockedForOtherCollidersOrWhenSwitchedOff)
{
    enum class Way { Multiplayer, InputBlocked, NotThePlayer, WorkshopOff };
    // Each pass changes one condition and leaves the rest as in a successful entry, so that
    // condition alone explains why nothing happens. The trace prints the position in the list: 0
    // for Multiplayer up to 3 for WorkshopOff.
    for (const Way way : {Way::Multiplayer, Way::InputBlocked, Way::NotThePlayer, Way::WorkshopOff}) {
        SCOPED_TRACE(static_cast<int>(way));
        GarageDrive run;
        ASSERT_TRUE(run.started);
        auto& entrance = run.entrance("city_1");
        // Changed after loading, so the drive itself is an ordinary free one and only the entrance
        // meets the online mode.
        if (way == Way::Multiplayer) run.drive.scenes->currentGameMode = GameMode::Multiplayer;
        if (way == Way::InputBlocked) UINavigationManager::instance()->ToggleUserInput(false);
        if (way == Way::WorkshopOff) entrance.ToggleCanLoadWorkShop(false);
        GameObject& other = run.drive.engine().CreateGameObject("Traffic car");
        BoxCollider& body = other.AddComponent<BoxCollider>();
        ComponentHooks::TriggerEnter(entrance, way == Way::NotThePlayer ? static_cast<Collider&>(body) : run.car());
        EXPECT_FALSE(run.drive.scenes->overrideSpawnPoint);
        EXPECT_EQ(run.drive.scenes->garageID, 0);
        EXPECT_FALSE(ManagerPlayerData::ProfileRecord()->garageVisited());
        EXPECT_EQ(run.garageAccess(), std::vector<std::string>{});
        EXPECT_EQ(run.carrier(), nullptr);
    }
}

// Two exits with no entry leave the count at 0 and not at -2. The two entries that follow then
// give 1 and 2, and only the first of them loads the garage, so one event is logged.
TEST(GarageEntrance, TwoPlayerCollidersLoadOnceAndMoreExitsThanEntriesKeepTheCountAtZero)
{
    GarageDrive run;
    ASSERT_TRUE(run.started);
    auto& entrance = run.entrance("city_1");
    // The workshop is off during the exits, so only the counting is at work there.
    entrance.ToggleCanLoadWorkShop(false);
    ComponentHooks::TriggerExit(entrance, run.car());
    ComponentHooks::TriggerExit(entrance, run.car());
    EXPECT_EQ(entrance.numEnter, 0);
    entrance.ToggleCanLoadWorkShop(true);
    ComponentHooks::TriggerEnter(entrance, run.car());
    ComponentHooks::TriggerEnter(entrance, run.car());
    EXPECT_EQ(entrance.numEnter, 2);
    EXPECT_EQ(run.garageAccess().size(), 1u);
}

TEST(GarageEntrance, AnEntranceInASceneThatIsNoGameSceneLogsAnErrorAndStaysInert)
{
    GarageDrive run;
    ASSERT_TRUE(run.started);
    Engine& engine = run.drive.engine();
    // Registers a scene under a name the game's own scene list does not have. The builder sets a
    // valid garage id, so the scene is the only thing wrong with this entrance.
    engine.scenes().RegisterScene("GarageSandbox", 90, [](Engine& e) {
        e.CreateGameObject("SandboxEntrance").AddComponent<ZAV_ExteriorPaintGarage_SceneTrigger>().id =
            ZAV_ExteriorPaintGarage_SceneTrigger::Garage_ID::city_0;
    });
    engine.scenes().LoadScene("GarageSandbox", LoadSceneMode::Additive);
    // The entrance needs frames to start up, and its error is looked for only after them.
    run.drive.harness().frames(2);
    EXPECT_TRUE(engine.log().Contains("Garage entrance in a scene that is no game scene: GarageSandbox"));
    ComponentHooks::TriggerEnter(*engine.Find("SandboxEntrance")->GetComponent<ZAV_ExteriorPaintGarage_SceneTrigger>(),
                                 run.car());
    EXPECT_FALSE(run.drive.scenes->overrideSpawnPoint);
    EXPECT_EQ(run.carrier(), nullptr);
}

TEST(GarageDoor, OpensForThePlayersCarWhileAllowedAndShowsTheInteriorWhileItsAnimationIsOpen)
{
    GarageDrive run;
    ASSERT_TRUE(run.started);
    auto& door = run.door("city_1");
    Animator& animation = *door.garageDoorAnimation;
    const Transform& panel = *run.drive.engine().Find("Garage_city_1")->transform().Find("DoorPanel");
    EXPECT_FALSE(InteriorShown(door));
    // The hook is static and shared by all doors. It goes back to null further down, which leaves
    // the door free to open and keeps the refusal from reaching later tests.
    ZAV_ExteriorPaintPGarage_Door::canOpen = [] { return false; };
    ComponentHooks::TriggerEnter(door, run.car());
    run.drive.harness().seconds(1.5);
    EXPECT_FALSE(animation.GetBool("Open")) << "online the door stays shut";
    EXPECT_FALSE(InteriorShown(door));
    ZAV_ExteriorPaintPGarage_Door::canOpen = nullptr;
    // The car enters again without having left, so a refused entry must not stop a later one from
    // opening the door.
    ComponentHooks::TriggerEnter(door, run.car());
    EXPECT_FALSE(InteriorShown(door)) << "shown from the animation's open state, not at the request";
    // Long enough for the animation to finish: the panel's local height passes 3.5 when open and
    // is back under 0.1 when closed.
    run.drive.harness().seconds(1.5);
    EXPECT_TRUE(InteriorShown(door));
    EXPECT_GT(panel.localPosition().y, 3.5f) << "rolled up";
    ComponentHooks::TriggerExit(door, run.car());
    run.drive.harness().seconds(1.5);
    EXPECT_FALSE(InteriorShown(door));
    EXPECT_LT(panel.localPosition().y, 0.1f) << "rolled down";
}

// The next drive after a garage starts in front of it with every door of the loaded sector showing its interior.
TEST(GarageDoor, ADriveComingOutOfAGarageStartsWithTheInteriorsShown)
{
    // Uses DriveRun directly, because GarageDrive loads in its constructor and the spawn point has
    // to be stored before loading.
    DriveRun drive;
    CarSpawnPoint back;
    back.cameFrom = CarSpawnPointType::GaragePaint;
    back.globalPosition = {262.0f, 0.0f, -101.75f};
    drive.scenes->spawnPoint = back;
    // The flag goes with the point: an entrance sets both, so both are set here.
    drive.scenes->overrideSpawnPoint = true;
    drive.LoadDrive();
    ASSERT_TRUE(drive.UntilCar());
    const auto doors = drive.engine().FindObjectsOfType<ZAV_ExteriorPaintPGarage_Door>();
    // Fixes the number of doors, so that the loop below cannot pass by finding none.
    ASSERT_EQ(doors.size(), 2u);
    for (ZAV_ExteriorPaintPGarage_Door* door : doors) EXPECT_TRUE(InteriorShown(*door));
}
