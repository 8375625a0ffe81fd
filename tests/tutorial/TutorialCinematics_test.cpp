// The mission cinematics in the driving scene: a skipped tutorial cinematic with both fades, the last virtual
// camera landing on the car's view, the ads left alone outside the missions tutorial, a paired-camera sequence
// that holds its last frame until it is stopped, and the plain form that hides the HUD.
#include <gtest/gtest.h>

#include <memory>

#include "AdsRig.h"
#include "../actionphase/DriveRun.h"
#include "actionphase/driving/ZAV_FindCamera.h"
#include "monetization/ads/TorvaneAds.h"
#include "platform/camera.h"
#include "platform/rendering.h"
#include "platform/timeline.h"
#include "platform/virtual_camera.h"
#include "tutorial/cinematics/CinematicControllerFTUE.h"
#include "tutorial/cinematics/CinematicControllerPairCams.h"
#include "tutorial/cinematics/CinematicControllerSimple.h"
#include "actionphase/hud/UIActionPhaseLogic.h"
#include "actionphase/hud/UIHUD.h"
#include "ui/animation/ZAV_Fade.h"
#include "vehicle/camera/VehicleCamera.h"

namespace {
// Plays mission cinematics in the loaded driving scene and checks which camera has the view, how
// the fades stand and when the finished event comes. The fixture loads the drive, waits for the
// car, starts the ads and counts finished events until TearDown. A case builds its form of
// controller with the Controller template, starts it, and lets the timeline run out or skips or
// stops it. It then compares the cinematic camera with the car's chase camera.
struct MissionCinematic : ::testing::Test {
    DriveRun drive;
    Refactor::TorvaneAds* ads = nullptr;
    int finished = 0;

    void SetUp() override
    {
        drive.LoadDrive();
        // Chase() goes through the driver to the car's camera without a check, so the car has to
        // be there first; a failure here keeps the test body from running.
        ASSERT_TRUE(drive.UntilCar());
        ads = &AdsRig::Start(drive.harness());
        // The event is static and outlives the fixture, so this lambda, which holds the fixture's
        // address, has to be removed under the same key in TearDown.
        CinamaticController::CinematicFinished.Add(EventKey::Explicit(this), [this](CinamaticController*) { ++finished; });
    }
    void TearDown() override { CinamaticController::CinematicFinished.Remove(EventKey::Explicit(this)); }

    // A controller with a 3 s timeline (one activation clip) and its cinematic camera, inactive until it plays.
    template <class Form>
    Form& Controller(DirectorWrapMode wrap)
    {
        GameObject& object = drive.engine().CreateGameObject("Cinematic");
        PlayableDirector& director = object.AddComponent<PlayableDirector>();
        auto timeline = std::make_shared<TimelineAsset>();
        timeline->activationTracks.push_back({drive.engine().CreateGameObject("Shot"), {{0.0, 3.0}}});
        // The director gets its timeline and wrap mode before the form joins it on the same
        // object, so the form never meets a director without them.
        director.playableAsset = timeline;
        director.extrapolationMode = wrap;
        Form& form = object.AddComponent<Form>();
        GameObject& lens = drive.engine().CreateGameObject("CinematicCamera", object.transform());
        form.cinematicCamera = lens.AddComponent<Camera>();
        // FadeAlpha reads the fade from the camera's own object, so this camera needs one besides
        // the chase camera's.
        lens.AddComponent<ZAV_Fade>();
        lens.SetActive(false);
        // Lets the new components start before a case plays the form.
        drive.harness().frames(1);
        return form;
    }
    // The cover over what a camera draws; each camera's fade moves on while that camera renders.
    static float FadeAlpha(const Camera& camera) { return camera.GetComponent<ZAV_Fade>()->GetCurrentColor().a; }
    Camera& Chase() { return *drive.driver()->vehicleCamera->targetCamera; }
};
}  // namespace

TEST_F(MissionCinematic, ASkipWithBothFadesGoesBlackThenBackToTheCarView)
{
    CinematicControllerFTUE& cinematic = Controller<CinematicControllerFTUE>(DirectorWrapMode::None);
    cinematic.StartSimple(false, false, true, true);
    EXPECT_TRUE(cinematic.IsPlaying());
    EXPECT_FALSE(Chase().enabled());
    EXPECT_EQ(ZAV_FindCamera::instance()->GetCamera(), cinematic.cinematicCamera.get());
    EXPECT_FALSE(ads->IsActionPhaseCountdownPaused()) << "no missions tutorial pending: the ads stay on";

    cinematic.OnSkipped();
    // Just over the 0.3 s fade, yet before the view changes hands: the black is still measured on
    // the cinematic camera.
    drive.harness().seconds(0.34);
    EXPECT_NEAR(FadeAlpha(*cinematic.cinematicCamera), 1.0f, 0.02f) << "black within 0.3 s";
    // The change of camera follows once the picture is black, so the cut itself is not seen. Two
    // frames later the finish is counted and the chase camera is on.
    drive.harness().frames(2);
    EXPECT_TRUE(cinematic.skipped);
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(Chase().enabled());
    EXPECT_FALSE(cinematic.cinematicCamera->gameObject().activeSelf());
    drive.harness().seconds(0.35);
    EXPECT_NEAR(FadeAlpha(Chase()), 0.0f, 0.02f) << "the car's view fades back in over 0.3 s";
    // Goes past the natural end of the 3 s timeline, where a skipped cinematic that was still
    // running would finish a second time.
    drive.harness().seconds(3.0);
    EXPECT_EQ(finished, 1);
}

TEST_F(MissionCinematic, TheLastVirtualCameraEndsOnTheChaseCamera)
{
    CinematicControllerFTUE& cinematic = Controller<CinematicControllerFTUE>(DirectorWrapMode::None);
    // Left where it was created, so it can match the chase camera only if the cinematic moves it
    // there.
    cinematic.lastVCam = drive.engine().CreateGameObject("LastShot").AddComponent<VirtualCamera>();
    cinematic.StartSimple(false, true, false, false);
    // Longer than the 3 s timeline, so the cinematic ends by itself, with no skip or stop.
    drive.harness().seconds(3.5);
    ASSERT_EQ(finished, 1);
    // Place and angle both have to agree: a camera at the right spot but turned another way would
    // still make the view jump at the change.
    const Transform& last = cinematic.lastVCam->transform();
    EXPECT_NEAR((last.position() - Chase().transform().position()).magnitude(), 0.0f, 0.01f);
    EXPECT_NEAR(Quaternion::Angle(last.rotation(), Chase().transform().rotation()), 0.0f, 0.1f);
}

TEST_F(MissionCinematic, APairWithoutTheCarCameraHoldsItsLastFrameUntilStopped)
{
    CinematicControllerPairCams& cinematic = Controller<CinematicControllerPairCams>(DirectorWrapMode::None);
    cinematic.vCam1 = drive.engine().CreateGameObject("Animated1").AddComponent<VirtualCamera>();
    cinematic.vCam2 = drive.engine().CreateGameObject("Animated2").AddComponent<VirtualCamera>();
    GameObject& source = drive.engine().CreateGameObject("Pair7Cam1");
    source.transform().SetPosition({3.0f, 4.0f, 5.0f});
    // The pair's second camera is vCam2 itself, so only vCam1 has somewhere to go: the source's
    // place at (3, 4, 5).
    cinematic.vCAms.push_back({7, source.AddComponent<VirtualCamera>(), cinematic.vCam2});
    int pairs = 0;
    CinematicControllerPairCams::CinematicPairFinished.Add(EventKey::Explicit(&pairs), [&pairs](CinematicControllerPairCams*, int id) {
        // Counting by id keeps the event of another pair out of the total; the refused pair 3
        // could not raise it unnoticed as a 7.
        if (id == 7) ++pairs;
    });

    cinematic.StartPair(3, 1.0, false);
    drive.harness().seconds(0.5);
    EXPECT_FALSE(cinematic.IsPlaying()) << "no pair 3: nothing happens";
    cinematic.StartPair(7, 2.0, false);
    drive.harness().seconds(0.4);
    EXPECT_TRUE(cinematic.IsPlaying());
    EXPECT_NEAR((cinematic.vCam1->transform().position() - Vector3(3.0f, 4.0f, 5.0f)).magnitude(), 0.0f, 1e-4f);
    // Brings the time since the start to 4.4 s, well past the 3 s timeline. The director was set
    // up with wrap mode None, so the hold is the controller's doing and not something this set-up
    // asked for.
    drive.harness().seconds(4.0);
    EXPECT_TRUE(cinematic.IsPlaying()) << "holds the last frame";
    EXPECT_EQ(finished, 0);
    // Both the general finished event and the pair's own event come within this call, as no frame
    // passes before the checks.
    cinematic.StopCinematic();
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(pairs, 1);
    EXPECT_TRUE(Chase().gameObject().activeSelf());
    // The static event would otherwise keep a lambda that refers to a local variable of this case.
    CinematicControllerPairCams::CinematicPairFinished.Remove(EventKey::Explicit(&pairs));
}

// The plain form hides the HUD and hands the view to its camera, leaving the ads as they are; at its end the car's
// view fades in from black, but the HUD stays hidden for its caller to bring back.
TEST_F(MissionCinematic, ThePlainFormHidesTheHudAndLeavesItHiddenAfterFadingBackToTheCar)
{
    CinematicControllerSimple& cinematic = Controller<CinematicControllerSimple>(DirectorWrapMode::None);
    UIHUD* hud = UIActionPhaseLogic::instance()->uiHud();
    // The checks below take front() of both lists, which is undefined for an empty one.
    ASSERT_TRUE(hud && !hud->UIElements.empty() && !hud->ControllsElements.empty());
    cinematic.StartCinematic();
    EXPECT_TRUE(cinematic.IsPlaying());
    EXPECT_FALSE(Chase().enabled());
    EXPECT_EQ(ZAV_FindCamera::instance()->GetCamera(), cinematic.cinematicCamera.get());
    EXPECT_FALSE(ads->IsActionPhaseCountdownPaused()) << "the ads are left as they are";
    for (const auto* list : {&hud->UIElements, &hud->ControllsElements}) EXPECT_FALSE(list->front()->activeSelf());

    // Goes frame by frame and stops at the finish, because the black has to be measured right
    // after it; a longer step could miss it. The limit of 60 * 4 = 240 frames ends the loop if no
    // finish comes, and the assertion then fails.
    for (int frame = 0; frame < 60 * 4 && finished == 0; ++frame) drive.harness().frames(1);
    ASSERT_EQ(finished, 1);
    drive.harness().frames(1);
    EXPECT_TRUE(Chase().enabled());
    EXPECT_NE(ZAV_FindCamera::instance()->GetCamera(), cinematic.cinematicCamera.get());
    EXPECT_FALSE(cinematic.cinematicCamera->gameObject().activeSelf());
    // One frame after the finish the cover may have thinned only a little; 0.35 s later it has to
    // be gone.
    EXPECT_GT(FadeAlpha(Chase()), 0.8f) << "black as the car's view comes back";
    drive.harness().seconds(0.35);
    EXPECT_NEAR(FadeAlpha(Chase()), 0.0f, 0.02f);
    for (const auto* list : {&hud->UIElements, &hud->ControllsElements}) EXPECT_FALSE(list->front()->activeSelf());
}
