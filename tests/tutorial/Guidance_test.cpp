// The beacon guidance of a new player's Traffic drive, run in the real driving scene with its eight beacons: the
// pick and its weights, the 2 s and 50 m between re-picks, the zones recorded, the end of the guidance, the
// garage highlight and the developer keys that a release build ignores.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "../actionphase/DriveRun.h"
#include "actionphase/driving/PlayerTrigger.h"
#include "platform/physics_collider.h"
#include "playerdata/ManagerPlayerData.h"
#include "playerdata/PlayerInfo_DAO.h"
#include "tutorial/cinematics/CinematicCanvas.h"
#include "tutorial/cinematics/CinematicController.h"
#include "tutorial/cinematics/CinematicTrigger.h"
#include "tutorial/guidance/Beacon.h"
#include "tutorial/guidance/SkipBeaconsCheto.h"
#include "tutorial/guidance/ZAV_ExteriorPaintGarage_SceneTrigger.h"
#include "tutorial/guidance/ZoneCinematicsController.h"
#include "ui/navigation/UINavigationManager.h"
#include "ui/widgets/BeaconManager.h"
#include "vehicle/car/CarStatus_ActionPhase.h"

using ZUNO::FTUE::SkipBeaconsCheto;
using ZUNO::FTUE::ZAV_ExteriorPaintGarage_SceneTrigger;
using ZUNO::FTUE::ZoneCinematicsController;

namespace {
struct GuidedDrive {
    explicit GuidedDrive(int mask = 0, bool garage = false, GameMode mode = GameMode::Traffic)
    {
        ZoneCinematicsController::AllZonesJustVisited.Add(key, [this] { ++allVisitedRaised; });
        record()->SetZonesVisitedMask(mask);
        record()->SetGarageVisited(garage);
        drive.scenes->currentGameMode = mode;
        drive.LoadDrive();
        started = drive.UntilCar();
        drive.harness().frames(2);
    }
    ~GuidedDrive() { ZoneCinematicsController::AllZonesJustVisited.Remove(key); }

    PlayerInfo_DAO* record() { return ManagerPlayerData::ProfileRecord(); }
    ZoneCinematicsController* guidance() { return drive.engine().FindObjectOfType<ZoneCinematicsController>(); }
    std::vector<std::string> registered()
    {
        std::vector<std::string> names;
        for (const Ref<Beacon>& beacon : BeaconManager::instance()->beacons)
            if (beacon) names.push_back(beacon->gameObject().name());
        return names;
    }
    void PlaceCar(const Vector3& at)
    {
        drive.driver()->RespawnCar(at, Quaternion::identity());
        drive.harness().frames(3);
    }
    // The player's car driving into the beacon's sphere.
    void Reach(Beacon& beacon)
    {
        PlayerTrigger* marker = drive.driver()->PlayerCar->GetComponentInChildren<PlayerTrigger>();
        ComponentHooks::TriggerEnter(beacon, *marker->GetComponent<Collider>());
    }
    // Time and distance enough for one re-pick.
    void DriveOn(float metres = 60.0f, double seconds = 2.1)
    {
        record()->SetTotalMetersDriven(record()->totalMetersDriven() + metres);
        drive.harness().seconds(seconds);
    }
    Beacon* beacon(const char* name) { return drive.engine().Find(name)->GetComponent<Beacon>(); }

    DriveRun drive;
    bool started = false;
    int allVisitedRaised = 0;
    const EventKey key = EventKey::Explicit(this);
};

const std::vector<std::string> kNone;
}  // namespace

TEST(ZoneGuidance, TheAirportBorderIsOfferedFirstAndARePickNeedsBothTwoSecondsAndFiftyMetres)
{
    GuidedDrive run;
    ASSERT_TRUE(run.started);
    ASSERT_NE(run.guidance(), nullptr);
    EXPECT_EQ(run.registered(), kNone) << "nothing before the first re-pick";
    run.DriveOn(0.0f, 3.0);
    EXPECT_EQ(run.registered(), kNone) << "a parked car is not guided";
    run.DriveOn(49.0f, 0.1);
    EXPECT_EQ(run.registered(), kNone) << "49 m are not enough";
    run.DriveOn(2.0f, 0.1);
    EXPECT_EQ(run.registered(), std::vector<std::string>{"bCityToAirport"});
}

// bCityToOffroad counts seven times its squared distance: it wins only when about 2.65 times nearer.
TEST(ZoneGuidance, TheOffroadBorderWinsOnlyWhenSevenTimesItsSquaredDistanceIsSmaller)
{
    struct Case {
        Vector3 car;
        const char* expected;
    };
    const Case cases[] = {
        {{200.0f, 0.0f, 200.0f}, "bCityToAirport"},   // about as far from both borders
        {{0.0f, 0.0f, 250.0f}, "bCityToAirport"},     // 250 m against 560 m: not 2.65 times nearer
        {{0.0f, 0.0f, 420.0f}, "bCityToOffroad"},     // 80 m against 654 m
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        GuidedDrive run;
        ASSERT_TRUE(run.started);
        run.PlaceCar(c.car);
        run.DriveOn();
        EXPECT_EQ(run.registered(), std::vector<std::string>{c.expected});
    }
}

TEST(ZoneGuidance, ReachingTheAirportBorderRecordsTheAirportSavesAndOffersTheOffroadBorders)
{
    GuidedDrive run;
    ASSERT_TRUE(run.started);
    run.DriveOn();
    Beacon* border = run.beacon("bCityToAirport");
    Beacon* pair = run.beacon("bOffroadToAirport");
    run.Reach(*border);
    EXPECT_EQ(run.record()->zonesVisitedMask(), 4);
    EXPECT_TRUE(run.record()->dirty());
    EXPECT_FALSE(border->gameObject().activeSelf()) << "the airport pair goes";
    EXPECT_FALSE(pair->gameObject().activeSelf());
    EXPECT_EQ(run.registered(), kNone);
    run.drive.harness().seconds(1.0);
    EXPECT_FALSE(run.record()->dirty()) << "the requested save has run";
    run.DriveOn();
    EXPECT_EQ(run.registered(), kNone) << "waits for the zone cinematic or a sector load";
    ManagerScenes::OnZoneLoaded.Raise(Zone::Airport);
    run.DriveOn();
    EXPECT_EQ(run.registered(), std::vector<std::string>{"bAirportToOffroad"})
        << "seven times the city's border to the off-road zone weighs more than the airport's";
}

TEST(ZoneGuidance, TheGuidanceEndsWhenEverythingIsVisitedOrTheDriveIsNoTrafficDrive)
{
    struct Case {
        const char* name;
        int mask;
        bool garage;
        GameMode mode;
        int raised;
    };
    const Case cases[] = {
        {"all visited", 5, true, GameMode::Traffic, 1},
        {"free drive", 0, false, GameMode::Free, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GuidedDrive run(c.mask, c.garage, c.mode);
        ASSERT_TRUE(run.started);
        EXPECT_EQ(run.guidance(), nullptr);
        EXPECT_EQ(run.allVisitedRaised, c.raised);
        EXPECT_TRUE(ZoneCinematicsController::allZonesAlreadyVisited);
    }
    GuidedDrive unvisitedGarage(5, false);
    EXPECT_NE(unvisitedGarage.guidance(), nullptr) << "the garage is still to come";
    EXPECT_FALSE(ZoneCinematicsController::allZonesAlreadyVisited);
}

// With both zones visited the garages are next; the garage aimed at lights its highlight, the other garage of
// the loaded sector does not. A reached garage beacon is offered again at the next re-pick.
TEST(ZoneGuidance, TheNearestGarageIsAimedAtWithItsHighlight)
{
    GuidedDrive run(5, false);
    ASSERT_TRUE(run.started);
    run.PlaceCar({250.0f, 0.0f, -95.0f});   // by city_1
    run.DriveOn();
    EXPECT_EQ(run.registered(), std::vector<std::string>{"bGarageCity2"});
    std::vector<std::pair<int, bool>> highlights;
    for (auto* garage : run.drive.engine().FindObjectsOfType<ZAV_ExteriorPaintGarage_SceneTrigger>())
        highlights.emplace_back(static_cast<int>(garage->id), garage->highlight->activeSelf());
    std::sort(highlights.begin(), highlights.end());
    EXPECT_EQ(highlights, (std::vector<std::pair<int, bool>>{{1, false}, {2, true}}));

    run.Reach(*run.beacon("bGarageCity2"));
    EXPECT_EQ(run.registered(), kNone);
    run.DriveOn();
    EXPECT_EQ(run.registered(), std::vector<std::string>{"bGarageCity2"}) << "re-offered though unchanged";
}

TEST(ZoneGuidance, AChallengeHidesTheBeaconsAndStopsTheRePicks)
{
    GuidedDrive run;
    ASSERT_TRUE(run.started);
    run.DriveOn();
    ASSERT_EQ(run.registered().size(), 1u);
    ActionPhaseLogic::NewGameState.Raise(ActionPhaseLogic::GameState::ChallengeMode);
    EXPECT_EQ(run.registered(), kNone);
    run.DriveOn();
    EXPECT_EQ(run.registered(), kNone);
}

// The developer shortcuts do nothing in a release build: K and L leave the guidance's beacon alone, and the
// shortcut button's operation leaves the record as it was.
TEST(ZoneGuidance, AReleaseBuildIgnoresTheDeveloperKeysAndTheSkipShortcut)
{
    GuidedDrive run;
    ASSERT_TRUE(run.started);
    run.DriveOn();
    for (const KeyCode key : {KeyCode::K, KeyCode::L}) {
        run.drive.input->PressKey(key);
        run.drive.harness().frames(1);
        run.drive.input->ReleaseKey(key);
        run.drive.harness().frames(1);
        EXPECT_EQ(run.registered(), std::vector<std::string>{"bCityToAirport"});
    }
    auto& skip = run.drive.engine().CreateGameObject("SkipBeaconsZoneButton").AddComponent<SkipBeaconsCheto>();
    skip.SkipBeacons();
    EXPECT_EQ(run.record()->zonesVisitedMask(), 0);
    EXPECT_NE(run.guidance(), nullptr);
}

TEST(ZoneGuidance, SkippingMarksTheZonesAndAGarageVisitedAndEndsTheGuidance)
{
    GuidedDrive run;
    ASSERT_TRUE(run.started);
    run.guidance()->SkipBeacons();
    run.drive.harness().frames(1);
    EXPECT_EQ(run.record()->zonesVisitedMask(), 5);
    EXPECT_TRUE(run.record()->garageVisited());
    EXPECT_EQ(run.allVisitedRaised, 1);
    EXPECT_EQ(run.guidance(), nullptr);
    EXPECT_EQ(run.registered(), kNone);
}

// The narrator's tip of a zone cinematic follows the zone it leads into; the end of the cinematic lets the
// guidance re-pick again after a zone beacon.
TEST(ZoneGuidance, EachZoneCinematicGetsItsZonesTipAndItsEndResumesTheGuidance)
{
    GuidedDrive run;
    ASSERT_TRUE(run.started);
    CinematicCanvas* canvas = UINavigationManager::instance()->GetScreen<CinematicCanvas>();
    ASSERT_NE(canvas, nullptr);
    GameObject& object = run.drive.engine().CreateGameObject("Trigger");
    CinematicTrigger& trigger = object.AddComponent<CinematicTrigger>();
    const std::pair<Zone, std::string> cases[] = {{Zone::Forest, "str_zone_guidance_tip_offroad"},
                                                  {Zone::Airport, "str_zone_guidance_tip_airport"},
                                                  {Zone::Garage, "str_zone_guidance_tip_garage"}};
    for (const auto& [zone, key] : cases) {
        trigger.to = zone;
        CinematicController::CinematicStart.Raise(&trigger);
        EXPECT_EQ(canvas->contentTipboxKey, key);
    }

    run.DriveOn();
    run.Reach(*run.beacon("bCityToAirport"));
    run.DriveOn();
    EXPECT_EQ(run.registered(), kNone);
    CinematicController::CinematicComplete.Raise(&trigger);
    run.DriveOn();
    EXPECT_EQ(run.registered(), std::vector<std::string>{"bAirportToOffroad"});
}
