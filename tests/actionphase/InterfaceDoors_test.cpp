// The driving scene's interface door and what stands in the scene behind it: the radar entry point ahead of the
// spawn shows its panel while the car is inside and takes it away a second after it leaves; progress toasts are
// dropped while the mission board shows; toasts stay paused while a cinematic or a mission screen is up; a beacon
// the car reaches calls back once and removes itself.
#include <gtest/gtest.h>

#include "DriveRun.h"
#include "actionphase/hud/UIActionPhaseLogic.h"
#include "tutorial/screens/UIMissionController.h"
#include "actionphase/hud/UIHUD.h"
#include "tutorial/guidance/Beacon.h"
#include "ui/toasts/AdvancedToastsManager.h"
#include "ui/toasts/UIChallengeToast.h"
#include "ui/toasts/UIProgressToast.h"
#include "ui/widgets/BeaconManager.h"

namespace {
// Runs the drive scene under a test harness and checks the HUD's panel, toasts and beacons through
// one shared entry object. SetUp loads the scene, steps one frame and keeps the UIActionPhaseLogic
// instance in door. The tests then call door or move the car, let the harness advance frames or
// seconds, and read the outcome from the panel or the managers. Tests that need the player's car
// wait for it with UntilCar first.
struct Drive : ::testing::Test {
    DriveRun drive;
    UIActionPhaseLogic* door = nullptr;

    void SetUp() override
    {
        drive.LoadDrive();
        drive.harness().frames(1);
        door = UIActionPhaseLogic::instance();
        // A fatal failure here makes gtest skip the test body, so the tests use door without
        // checking it again.
        ASSERT_NE(door, nullptr);
    }
    UIChallengeToast* Panel() const { return door->uiHud()->GetComponentInChildren<UIChallengeToast>(true); }
};
}  // namespace

TEST_F(Drive, TheRadarPanelShowsWhileTheCarIsInItsEntryPointAndGoesASecondAfterItLeaves)
{
    UIChallengeToast* panel = Panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->showed());
    ASSERT_TRUE(drive.UntilCar());
    drive.harness().frames(5);
    EXPECT_TRUE(panel->showed());
    EXPECT_EQ(panel->currentChallengeID(), ChallengeID::radar_1);

    // Only z changes: a car at z = 10 would land at z = -50.
    const Vector3 away = drive.driver()->PlayerCar->transform().position() + Vector3{0.0f, 0.0f, -60.0f};
    drive.driver()->RespawnCar(away, Quaternion::identity());
    // The two waits bracket the one-second delay: the panel is checked 0.5 s after the move, then
    // at 0.5 + 1.5 = 2 s.
    drive.harness().seconds(0.5);
    EXPECT_TRUE(panel->showed()) << "the panel waits a second after the car has left";
    drive.harness().seconds(1.5);
    EXPECT_FALSE(panel->showed());
}

TEST_F(Drive, AProgressToastOfferedWhileTheMissionBoardShowsIsDropped)
{
    AdvancedToastsManager* toasts = AdvancedToastsManager::instance();
    ASSERT_NE(toasts, nullptr);
    ZUNO::FTUE::UIMissionController* missions = ZUNO::FTUE::UIMissionController::instance();
    ASSERT_NE(missions, nullptr);
    missions->Initialize();
    door->ShowMissionBoard({});
    ASSERT_TRUE(door->isMissionBoardShowing());
    door->ShowProgressToast(std::make_shared<UIProgressToast::ProgressToastData>(CarID::car_005,
                                                                                 UIProgressToast::MilestoneType::Distance, 0.5f),
                            nullptr);
    drive.harness().frames(3);
    // A dropped toast must be neither current nor queued; one that was merely delayed would still
    // be found in the queue.
    EXPECT_EQ(toasts->currentToast(), nullptr);
    EXPECT_FALSE(toasts->AnyInQueue(AdvancedToast::ToastPlacement::All));

    door->HideMissionBoard();
    drive.harness().seconds(0.5);   // the board's out animation
    // The same data is offered again, so its appearance now shows that the board, not the toast's
    // content, caused the earlier drop.
    door->ShowProgressToast(std::make_shared<UIProgressToast::ProgressToastData>(CarID::car_005,
                                                                                 UIProgressToast::MilestoneType::Distance, 0.5f),
                            nullptr);
    drive.harness().frames(3);
    ASSERT_NE(toasts->currentToast(), nullptr);
    EXPECT_TRUE(toasts->IsShowing(AdvancedToast::ToastPlacement::CarProgress));
    EXPECT_EQ(&toasts->currentToast()->transform().parent()->gameObject(), &door->uiHud()->gameObject())
        << "a toast without a parent goes under the HUD screen";
}

TEST_F(Drive, ToastsStayPausedWhileACinematicOrAMissionScreenIsUp)
{
    AdvancedToastsManager* toasts = AdvancedToastsManager::instance();
    struct Case {
        bool cinematic, missionScreen, allow, paused;
    };
    // Either flag pauses even when toasts are allowed, and the last row pauses with both flags
    // clear because allow is false.
    const Case cases[] = {{false, false, true, false}, {true, false, true, true}, {false, true, true, true},
                          {false, false, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cinematic << c.missionScreen << c.allow);
        if (c.cinematic) door->ShowsZoneTransitionCinematic();
        door->inScreen = c.missionScreen;
        door->ToggleToasts(c.allow);
        EXPECT_EQ(toasts->pause(), c.paused);
        // Runs in every row, so the second row's cinematic does not carry into the third; inScreen
        // is simply overwritten.
        door->FinishZoneTransitionCinematic();
    }
}

TEST_F(Drive, ABeaconTheCarReachesCallsBackOnceAndRemovesItself)
{
    ASSERT_TRUE(drive.UntilCar());
    GameObject& target = drive.engine().CreateGameObject("BeaconTarget");
    // Target and car share a position, so the distance is 0, inside the radius of 5, without any
    // driving.
    target.transform().SetPosition(drive.driver()->PlayerCar->transform().position());
    BeaconData data;
    data.radius = 5.0f;
    data.target = &target;
    int reached = 0;
    Beacon* beacon = door->RegisterBeacon(data, [&reached](Beacon*) { ++reached; });
    ASSERT_NE(beacon, nullptr);
    // Counted before any frame runs, while the beacon is still registered.
    ASSERT_EQ(BeaconManager::instance()->beacons.size(), 1u);
    // Ten frames leave room for a repeated callback, which would push reached above 1.
    drive.harness().frames(10);
    EXPECT_EQ(reached, 1);
    EXPECT_TRUE(BeaconManager::instance()->beacons.empty());
}
