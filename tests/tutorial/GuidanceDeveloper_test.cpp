// The guidance's developer shortcuts in the developer flavour: keys K and L jump the guidance to the airport or
// the off-road border, and the driving scene's "SkipBeaconsZoneButton" marks everything visited, ends the
// guidance and goes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../actionphase/DriveRun.h"
#include "frame/BuildFlavour.h"
#include "frame/ManagerDebug.h"
#include "platform/ui_widgets.h"
#include "playerdata/ManagerPlayerData.h"
#include "playerdata/PlayerInfo_DAO.h"
#include "tutorial/guidance/Beacon.h"
#include "tutorial/guidance/ZoneCinematicsController.h"
#include "ui/widgets/BeaconManager.h"

using ZUNO::FTUE::ZoneCinematicsController;

namespace {
// Returns names in the manager's order and skips empty references. The tests compare the whole
// list, so a leftover beacon fails them just as a missing one does.
std::vector<std::string> Registered()
{
    std::vector<std::string> names;
    for (const Ref<Beacon>& beacon : BeaconManager::instance()->beacons)
        if (beacon) names.push_back(beacon->gameObject().name());
    return names;
}

struct DeveloperDrive {
    DeveloperDrive()
    {
        // Switched on before the drive loads, so the developer shortcuts are already enabled when
        // the scene is built.
        ManagerDebug::buildModules.insert(DebugFeatures::SkipBeacons);
        drive.scenes->currentGameMode = GameMode::Traffic;
        drive.LoadDrive();
        started = drive.UntilCar();
        drive.harness().frames(2);
    }
    // The key is down for one frame and up for another, so the game sees both changes and the next
    // call counts as a new press.
    void Key(KeyCode key)
    {
        drive.input->PressKey(key);
        drive.harness().frames(1);
        drive.input->ReleaseKey(key);
        drive.harness().frames(1);
    }

    DriveRun drive;
    bool started = false;
};
}  // namespace

TEST(ZoneGuidanceDeveloper, KeysKAndLPointTheGuidanceAtTheAirportAndTheOffroadBorder)
{
    ASSERT_TRUE(IsDeveloperBuild());
    DeveloperDrive run;
    ASSERT_TRUE(run.started);
    run.Key(KeyCode::L);
    EXPECT_EQ(Registered(), std::vector<std::string>{"bCityToOffroad"});
    // Pressed while the first target is still set, so the single name expected next also shows
    // that the old beacon was dropped.
    run.Key(KeyCode::K);
    EXPECT_EQ(Registered(), std::vector<std::string>{"bCityToAirport"});
}

TEST(ZoneGuidanceDeveloper, TheSkipButtonMarksTheZonesAndAGarageVisitedEndsTheGuidanceAndGoes)
{
    DeveloperDrive run;
    ASSERT_TRUE(run.started);
    GameObject* button = run.drive.engine().Find("SkipBeaconsZoneButton");
    ASSERT_NE(button, nullptr);
    button->GetComponent<Button>()->Press();
    // The button is gone after this frame, so the pointer to it must not be used again.
    run.drive.harness().frames(1);
    const PlayerInfo_DAO* record = ManagerPlayerData::ProfileRecord();
    // 5 is binary 101: the first and third bits are set and the second stays clear.
    EXPECT_EQ(record->zonesVisitedMask(), 5);
    EXPECT_TRUE(record->garageVisited());
    EXPECT_EQ(run.drive.engine().FindObjectOfType<ZoneCinematicsController>(), nullptr);
    EXPECT_EQ(run.drive.engine().Find("SkipBeaconsZoneButton"), nullptr);
}
