// Photo mode on a real drive: opened from the pause screen it takes the gameplay camera and hands it back, its
// touch area zooms, pinches, twists and drags the orbit camera, every move that would sweep the camera into a
// wall is refused, and "share" takes the picture into the cache folder, previews it and sends it.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "DriveRun.h"
#include "actionphase/driving/UIPause.h"
#include "actionphase/driving/ZAV_FindCamera.h"
#include "actionphase/hud/UIActionPhaseLogic.h"
#include "actionphase/hud/UIHUD.h"
#include "actionphase/photo/PhotoModeCamLogic.h"
#include "actionphase/photo/PhotoModeCamLogic_Menu.h"
#include "actionphase/photo/PhotoModeRotateArea.h"
#include "actionphase/photo/ShareScreenshot.h"
#include "actionphase/photo/UIPhotoMode.h"
#include "actionphase/photo/UIPhotoPreview.h"
#include "GameHarness.h"
#include "content/photomode/PhotoMode.h"
#include "frame/GameHost.h"
#include "frontend/garagescene/GarageCamera.h"
#include "frontend/menu/MainMenuLogic.h"
#include "platform/virtual_camera.h"
#include "platform/files.h"
#include "platform/physics_collider.h"
#include "platform/png.h"
#include "platform/rendering.h"
#include "platform/share.h"
#include "platform/transform.h"
#include "ui/navigation/UINavigationManager.h"
#include "vehicle/input/InputControllerManager.h"
#include "vehicle/car/CarStatus.h"
#include "world/lighting/DayNightManagerHD.h"
#include "world/lighting/LightMapGlobalSwitcherHD.h"

namespace {
GameHostParts WithShare(GameHostParts parts, ShareSheet* sheet)
{
    parts.share = sheet;
    return parts;
}

float SignedRoll(const Transform& pivot) { return Mathf::DeltaAngle(0.0f, pivot.localEulerAngles().z); }

struct PhotoDrive {
    PhotoDrive() : share(drive.engine().log()), scope(WithShare(GameHost::parts(), &share))
    {
        PhotoModeCamLogic::Opened.Add(key, [this](PhotoModeCamLogic*) { ++opened; });
        PhotoModeCamLogic::Closed.Add(key, [this](PhotoModeCamLogic*) { ++closed; });
        drive.LoadDrive();
        EXPECT_TRUE(drive.UntilCar());
    }

    UINavigationManager& navigation() { return *UINavigationManager::instance(); }
    UIPause* OpenPause()
    {
        drive.harness().seconds(0.6);   // past the door's input breath
        UIActionPhaseLogic::instance()->uiHud()->GoToPause();
        drive.harness().frames(3);
        return dynamic_cast<UIPause*>(navigation().GetCurrentScreen());
    }
    UIPhotoMode* OpenPhotoMode()
    {
        UIPause* pause = OpenPause();
        if (!pause) return nullptr;
        pause->GoToPhotoMode();
        drive.harness().frames(3);
        return dynamic_cast<UIPhotoMode*>(navigation().GetCurrentScreen());
    }
    PhotoModeCamLogic& camera() { return *PhotoModeCamLogic::instance(); }
    Transform& part(const Ref<GameObject>& object) { return object->transform(); }
    // Lets the camera ease onto its orbit, then a frame so the next one starts from rest.
    void Settle() { drive.harness().seconds(1.0); }
    // A pad the photo camera listens to, as when a player picks one up.
    void ConnectGamepad()
    {
        auto& pads = InputControllerManager::instance() ? *InputControllerManager::instance()
                                                         : drive.harness().Spawn<InputControllerManager>();
        pads.gamepadConnected = true;
        drive.input->ConnectGamepad(0);
    }
    void Wall(const Vector3& centre, const Quaternion& rotation, const Vector3& size)
    {
        GameObject& wall = drive.engine().CreateGameObject("Wall");
        wall.transform().SetPositionAndRotation(centre, rotation);
        wall.AddComponent<BoxCollider>().SetSize(size);
        drive.harness().frames(1);
    }

    DriveRun drive;
    LocalShareSheet share;
    GameHostScope scope;
    const EventKey key = EventKey::Explicit(this);
    int opened = 0;
    int closed = 0;
};
}  // namespace

TEST(UIPhotoMode, TheSliderReadsAsTheHourOfDay)
{
    struct Case { float t; const char* label; };
    const Case cases[] = {{0.0f, "12:00"}, {0.2f, "17:00"}, {0.25f, "18:00"}, {0.49f, "00:00"}, {0.5f, "00:00"},
                          {0.75f, "06:00"}, {0.999f, "12:00"}, {1.0f, "12:00"}, {-0.3f, "12:00"}, {1.7f, "12:00"}};
    for (const Case& c : cases) EXPECT_EQ(UIPhotoMode::HourText(c.t), c.label) << c.t;
    struct Hour { float hours; float t; const char* label; };
    const Hour hours[] = {{12.0f, 0.0f, "12:00"}, {18.0f, 0.25f, "18:00"}, {0.0f, 0.5f, "00:00"},
                          {6.0f, 0.75f, "06:00"}, {23.0f, 11.0f / 24.0f, "23:00"}, {24.0f, 0.5f, "00:00"}};
    for (const Hour& h : hours) {
        EXPECT_FLOAT_EQ(UIPhotoMode::SliderAtHour(h.hours), h.t) << h.hours;
        EXPECT_EQ(UIPhotoMode::HourText(UIPhotoMode::SliderAtHour(h.hours)), h.label) << h.hours;
    }
}

// The handle stands where the hour is on the bar, and the hour label rides over the handle.
TEST(UIPhotoMode, TheHourLabelRidesOverTheHandleAtItsPlaceOnTheBar)
{
    PhotoDrive run;
    UIPhotoMode* screen = run.OpenPhotoMode();
    ASSERT_NE(screen, nullptr);
    Slider& slider = *screen->timeSlider;
    const struct { float hours; float along; const char* label; } cases[] = {
        {12.0f, 0.0f, "12:00"}, {18.0f, 0.25f, "18:00"}, {0.0f, 0.5f, "00:00"}, {6.0f, 0.75f, "06:00"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        ASSERT_TRUE(UIPhotoMode::ShowTimeOfDay(run.drive.harness().engine(), c.hours));
        run.drive.harness().frames(1);
        const Rect bar = RectTransformUtility::ScreenRect(*slider.GetComponent<RectTransform>(), nullptr);
        const Rect handle = RectTransformUtility::ScreenRect(*slider.handleRect, nullptr);
        const Rect label = RectTransformUtility::ScreenRect(*screen->hourText->GetComponent<RectTransform>(), nullptr);
        EXPECT_NEAR(handle.center().x, bar.xMin() + c.along * bar.width, 1.0f);
        EXPECT_NEAR(label.center().x, handle.center().x, 1.0f);
        EXPECT_GT(label.yMin(), bar.yMax() - 1.0f) << "above the bar";
        EXPECT_EQ(screen->hourText->text(), c.label);
    }
}

// Opening takes over the gameplay camera and puts the look under the slider; going back closes the camera and
// gives both back, and a pause screen shown over a running photo camera closes it too.
TEST(PhotoModeCamLogic, OpensFromThePauseAndHandsTheCameraAndTheCycleBack)
{
    PhotoDrive run;
    ZAV_FindCamera& registry = *ZAV_FindCamera::instance();
    Camera* gameplay = registry.GetCamera();
    ASSERT_NE(gameplay, nullptr);
    UIPhotoMode* screen = run.OpenPhotoMode();
    ASSERT_NE(screen, nullptr);
    PhotoModeCamLogic& camera = run.camera();
    EXPECT_EQ(run.opened, 1);
    EXPECT_TRUE(PhotoModeCamLogic::isEnabled);
    EXPECT_EQ(registry.GetCamera(), camera.cam.get());
    EXPECT_FALSE(gameplay->enabled());
    EXPECT_FLOAT_EQ(camera.zoom, PhotoModeCamLogic::kStartZoom);
    EXPECT_TRUE(screen->repairButton->activeSelf()) << "a driving scene offers the repair";

    LightMapGlobalSwitcherHD& switcher = *LightMapGlobalSwitcherHD::instance();
    EXPECT_EQ(switcher.forceCycleState, DayNightManagerHD::ForceCycleState::ManualCycle);
    screen->timeSlider->SetValue(1.0f);
    EXPECT_EQ(screen->hourText->text(), "12:00");
    EXPECT_FLOAT_EQ(switcher.LerpDayNighNormalized, UIPhotoMode::kLatestTime);
    screen->timeSlider->SetValue(0.2f);
    EXPECT_EQ(screen->hourText->text(), "17:00");
    EXPECT_FLOAT_EQ(switcher.LerpDayNighNormalized, 0.2f);
    ASSERT_TRUE(UIPhotoMode::ShowTimeOfDay(run.drive.harness().engine(), 0.0f));   // a script's "daytime 00:00"
    EXPECT_EQ(screen->hourText->text(), "00:00");
    EXPECT_FLOAT_EQ(screen->timeSlider->value(), 0.5f);
    EXPECT_FLOAT_EQ(switcher.LerpDayNighNormalized, 0.5f);

    run.navigation().Back();
    run.drive.harness().frames(3);
    EXPECT_NE(dynamic_cast<UIPause*>(run.navigation().GetCurrentScreen()), nullptr);
    EXPECT_EQ(run.closed, 1);
    EXPECT_FALSE(PhotoModeCamLogic::isEnabled);
    EXPECT_FALSE(camera.gameObject().activeSelf());
    EXPECT_EQ(registry.GetCamera(), gameplay);
    EXPECT_TRUE(gameplay->enabled());
    EXPECT_EQ(switcher.forceCycleState, DayNightManagerHD::ForceCycleState::Cycle);

    UIPause* pause = dynamic_cast<UIPause*>(run.navigation().GetCurrentScreen());
    pause->GoToPhotoMode();
    run.drive.harness().frames(3);
    ASSERT_TRUE(PhotoModeCamLogic::isEnabled);
    UINavigationManager::ScreenShowed.Raise(pause);
    EXPECT_FALSE(PhotoModeCamLogic::isEnabled);
    EXPECT_FALSE(camera.gameObject().activeSelf());
    EXPECT_EQ(run.closed, 2) << "a pause screen closing the camera tells the world as a close does";
    EXPECT_EQ(registry.GetCamera(), gameplay);
    EXPECT_TRUE(gameplay->enabled());
}

// Through the touch area: a wheel notch zooms in by 0.5 and narrows the view by 3 degrees; a 50 px pinch outward
// zooms by 0.5 too; a twist rolls only past 20 degrees, then by every further change, never past 30.
TEST(PhotoModeRotateArea, WheelPinchAndTwistZoomAndRollTheCamera)
{
    PhotoDrive run;
    ASSERT_NE(run.OpenPhotoMode(), nullptr);
    run.Settle();
    PhotoModeCamLogic& camera = run.camera();
    ScriptedInputBackend& input = *run.drive.input;
    input.Scroll({0.0f, 1.0f});
    run.drive.harness().frames(1);
    EXPECT_FLOAT_EQ(camera.zoom, -6.5f);
    const float fovAfterOne = camera.fov;
    input.Scroll({0.0f, 1.0f});
    run.drive.harness().frames(1);
    EXPECT_FLOAT_EQ(camera.zoom, -6.0f);
    EXPECT_NEAR(camera.fov, fovAfterOne - 3.0f, 1e-4f);

    const Vector2 first{800.0f, 500.0f};
    const auto second = [&](float degrees, float length) {
        const float radians = degrees * Mathf::Deg2Rad;
        return first + Vector2{std::cos(radians), std::sin(radians)} * length;
    };
    input.TouchDown(1, first);
    input.TouchDown(2, second(0.0f, 200.0f));
    run.drive.harness().frames(1);
    input.TouchMove(2, second(0.0f, 250.0f));
    run.drive.harness().frames(1);
    EXPECT_NEAR(camera.zoom, -5.5f, 1e-4f) << "50 px apart is ZoomCam(-0.5)";

    Transform& pitch = run.part(camera.pitchAxis);
    const float zoom = camera.zoom;
    input.TouchMove(2, second(15.0f, 250.0f));
    run.drive.harness().frames(1);
    EXPECT_NEAR(SignedRoll(pitch), 0.0f, 1e-3f) << "15 degrees is not yet a twist";
    input.TouchMove(2, second(25.0f, 250.0f));
    run.drive.harness().frames(1);
    EXPECT_NEAR(SignedRoll(pitch), -10.0f, 0.05f) << "past 20 degrees the change since the last frame rolls";
    input.TouchMove(2, second(60.0f, 250.0f));
    run.drive.harness().frames(1);
    EXPECT_NEAR(SignedRoll(pitch), -30.0f, 0.05f);
    EXPECT_NEAR(camera.zoom, zoom, 1e-3f) << "a twist at the same spread does not zoom";
    input.TouchUp(1, first);
    input.TouchUp(2, second(60.0f, 250.0f));
    run.drive.harness().frames(1);
}

// Devices that report no movement on a drag's last frame still leave the camera turning on after the release.
TEST(PhotoModeRotateArea, AMouseDragEndingOnAStillFrameKeepsItsInertia)
{
    PhotoDrive run;
    ASSERT_NE(run.OpenPhotoMode(), nullptr);
    run.Settle();
    ScriptedInputBackend& input = *run.drive.input;
    Transform& yaw = run.part(run.camera().yawAxis);
    input.MoveMouse({900.0f, 500.0f});
    input.PressMouseButton(0);
    run.drive.harness().frames(1);
    PhotoModeRotateArea* area = run.drive.engine().FindObjectOfType<PhotoModeRotateArea>();
    ASSERT_NE(area, nullptr);
    PointerEventData press;
    press.position = {900.0f, 500.0f};
    area->OnPointerDown(press);
    EXPECT_TRUE(area->isDraging) << "a mouse press on the area reads as one finger down";
    const float before = yaw.eulerAngles().y;
    input.MoveMouse({960.0f, 500.0f});
    run.drive.harness().frames(1);
    const float dragged = Mathf::DeltaAngle(before, yaw.eulerAngles().y);
    ASSERT_GT(std::fabs(dragged), 0.01f);
    run.drive.harness().frames(1);   // held still: a zero delta
    const float held = yaw.eulerAngles().y;
    input.ReleaseMouseButton(0);
    run.drive.harness().frames(1);
    const float coasted = Mathf::DeltaAngle(held, yaw.eulerAngles().y);
    EXPECT_GT(coasted * dragged, 0.0f) << "the release coasts on in the drag's direction";
}

// The sphere swept from the camera to its next target: a wall behind the camera stops the zoom out, a block where
// a turn would take it stops the turn, and the way in stays open.
TEST(PhotoModeCamLogic, AMoveWhoseSweepHitsAWallIsRefused)
{
    PhotoDrive run;
    ASSERT_NE(run.OpenPhotoMode(), nullptr);
    run.Settle();
    PhotoModeCamLogic& camera = run.camera();
    Transform& pitch = run.part(camera.pitchAxis);
    Transform& yaw = run.part(camera.yawAxis);
    run.Wall(pitch.TransformPoint({0.0f, 0.0f, -8.0f}), pitch.rotation(), {3.0f, 3.0f, 0.2f});
    const float fov = camera.fov;
    camera.ZoomCam(1.5f);
    EXPECT_FLOAT_EQ(camera.zoom, PhotoModeCamLogic::kStartZoom);
    EXPECT_FLOAT_EQ(camera.fov, fov);
    EXPECT_FLOAT_EQ(run.part(camera.camTransform).localPosition().z, PhotoModeCamLogic::kStartZoom);
    camera.ZoomCam(-1.0f);
    EXPECT_FLOAT_EQ(camera.zoom, -6.0f);
    camera.ZoomCam(1.0f);
    run.Settle();

    // A turn of 30 degrees about the vertical: -180 x (1/60 s) x -10.
    const Vector3 pivot = yaw.position();
    const Vector3 target = run.part(camera.camTransform).position();
    run.Wall(pivot + Quaternion::AngleAxis(30.0f, Vector3::up()) * (target - pivot), Quaternion::identity(),
             {1.0f, 1.0f, 1.0f});
    const Quaternion kept = yaw.localRotation();
    camera.RotateCam({-180.0f, 0.0f});
    EXPECT_LT(Quaternion::Angle(yaw.localRotation(), kept), 1e-3f);
    camera.RotateCam({180.0f, 0.0f});
    EXPECT_NEAR(Quaternion::Angle(yaw.localRotation(), kept), 30.0f, 0.1f);
    EXPECT_LT(Quaternion::Angle(run.part(camera.yaw_T).localRotation(), yaw.localRotation()), 1e-3f);
}

// The car faces east down the avenue: a vertical drag must tilt the view, not roll it.
TEST(PhotoModeCamLogic, AVerticalTurnTiltsTheViewWhicheverWayTheRigFaces)
{
    PhotoDrive run;
    ASSERT_NE(run.OpenPhotoMode(), nullptr);
    run.Settle();
    PhotoModeCamLogic& camera = run.camera();
    Transform& yaw = run.part(camera.yawAxis);
    Transform& pitch = run.part(camera.pitchAxis);
    ASSERT_GT(std::fabs(Mathf::DeltaAngle(0.0f, yaw.eulerAngles().y)), 45.0f) << "the rig faces off north";
    const Vector3 before = pitch.forward();
    camera.RotateCam({0.0f, 60.0f});
    EXPECT_NEAR(Vector3::Angle(before, pitch.forward()), 10.0f, 0.1f);
    EXPECT_LT(Vector3::Angle(pitch.right(), yaw.right()), 0.01f);
}

// The right stick turns the orbit by a rate, not a step a frame: a second of full stick turns it as far at
// 30 frames a second as at 120, and a stick at rest leaves it where it is.
TEST(PhotoModeCamLogic, TheGamepadStickTurnsTheOrbitBySecondsNotFrames)
{
    PhotoDrive run;
    ASSERT_NE(run.OpenPhotoMode(), nullptr);
    run.Settle();
    run.ConnectGamepad();
    Transform& pitch = run.part(run.camera().pitchAxis);
    for (const float frameSeconds : {1.0f / 30.0f, 1.0f / 120.0f}) {
        SCOPED_TRACE(frameSeconds);
        const float before = pitch.localEulerAngles().y;
        run.drive.input->SetGamepadAxis(0, GamepadAxis::RightStickX, 1.0f);
        run.drive.harness().seconds(1.0, frameSeconds);
        run.drive.input->SetGamepadAxis(0, GamepadAxis::RightStickX, 0.0f);
        EXPECT_NEAR(Mathf::DeltaAngle(before, pitch.localEulerAngles().y), PhotoModeCamLogic::kStickDegrees, 3.0f);
        const float rested = pitch.localEulerAngles().y;
        run.drive.harness().seconds(0.5, frameSeconds);
        EXPECT_FLOAT_EQ(pitch.localEulerAngles().y, rested);
    }
}

// A held stick turns the orbit up to a wall in its way and no further: the camera stays out of the wall.
TEST(PhotoModeCamLogic, AStickTurnStopsWhereTheCameraWouldSweepIntoAWall)
{
    PhotoDrive run;
    ASSERT_NE(run.OpenPhotoMode(), nullptr);
    run.Settle();
    run.ConnectGamepad();
    PhotoModeCamLogic& camera = run.camera();
    Transform& pitch = run.part(camera.pitchAxis);
    const Quaternion start = pitch.localRotation();
    const Vector3 angles = pitch.localEulerAngles();
    pitch.SetLocalEulerAngles({angles.x, angles.y + 20.0f, angles.z});
    const Vector3 blocked = run.part(camera.camTransform).position();
    pitch.SetLocalRotation(start);
    run.Wall(blocked, Quaternion::identity(), {1.0f, 1.0f, 1.0f});

    run.drive.input->SetGamepadAxis(0, GamepadAxis::RightStickX, 1.0f);
    run.drive.harness().seconds(1.0);   // a free stick would turn 60 degrees
    run.drive.input->SetGamepadAxis(0, GamepadAxis::RightStickX, 0.0f);
    const float turned = Mathf::DeltaAngle(angles.y, pitch.localEulerAngles().y);
    EXPECT_GT(turned, 5.0f) << "the way up to the wall is open";
    EXPECT_LT(turned, 20.0f);
    run.Settle();
    EXPECT_GT(Vector3::Distance(run.part(camera.camera_T).position(), blocked), 0.5f + PhotoModeCamLogic::kSweepRadius)
        << "the camera stays out of the wall";
}

// The picture holds the watermark group and none of the controls or the top bar; it lands in the cache folder at
// the screen's size, the preview shows it, and sending shares that file with the typed text and leaves the
// preview at once.
TEST(UIPhotoMode, TheCaptureIsWrittenPreviewedAndSent)
{
    PhotoDrive run;
    UIPhotoMode* screen = run.OpenPhotoMode();
    ASSERT_NE(screen, nullptr);
    std::string placement;
    MainMenuLogic::Analytics_PhotoTaken.Add(run.key, [&placement](std::string where) { placement = where; });
    ASSERT_FALSE(screen->topBars.empty());
    GameObject& topbar = screen->topBars.front()->gameObject();
    ASSERT_TRUE(topbar.activeSelf());
    screen->ShareClick();
    EXPECT_EQ(placement, "pause");
    EXPECT_FALSE(screen->photoModeCreation->activeSelf());
    EXPECT_TRUE(screen->addsGroup->activeSelf());
    EXPECT_FALSE(topbar.activeSelf());
    run.drive.harness().frames(3);
    MainMenuLogic::Analytics_PhotoTaken.Remove(run.key);
    EXPECT_TRUE(screen->photoModeCreation->activeSelf());
    EXPECT_FALSE(screen->addsGroup->activeSelf());
    EXPECT_TRUE(topbar.activeSelf());

    const std::string path = GameHost::files()->temporaryCacheFolder() + "/torvane_screenshot.png";
    EXPECT_EQ(screen->filePath, path);
    const PngImage picture = ReadPng(path);
    ASSERT_TRUE(picture.error.empty()) << picture.error;
    const Screen& display = RenderWorld::Of(run.drive.engine())->screen();
    EXPECT_EQ(picture.width, display.width());
    EXPECT_EQ(picture.height, display.height());

    auto* preview = dynamic_cast<UIPhotoPreview*>(run.navigation().GetCurrentScreen());
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->filePath, path);
    EXPECT_NE(preview->previewImage->texture(), nullptr);
    preview->inputShareText->SetText("sunset run");
    preview->SendShareClick();
    ASSERT_EQ(run.share.requests().size(), 1u);
    EXPECT_EQ(run.share.requests()[0].filePath, path);
    EXPECT_EQ(run.share.requests()[0].subject, "Torvane");
    EXPECT_EQ(run.share.requests()[0].text, "sunset run");
    run.drive.harness().frames(3);
    EXPECT_EQ(run.navigation().GetCurrentScreen(), screen);
}

// A picture that cannot be written: a breadcrumb, photo mode as before, and a preview that shares no file.
TEST(UIPhotoMode, AnUnwritablePictureLeavesPhotoModeUsable)
{
    PhotoDrive run;
    UIPhotoMode* screen = run.OpenPhotoMode();
    ASSERT_NE(screen, nullptr);
    std::filesystem::create_directories(GameHost::files()->temporaryCacheFolder() + "/torvane_screenshot.png");
    screen->ShareClick();
    run.drive.harness().frames(3);
    EXPECT_TRUE(screen->photoModeCreation->activeSelf());
    EXPECT_FALSE(screen->addsGroup->activeSelf());
    EXPECT_TRUE(screen->topBars.front()->gameObject().activeSelf());
    std::ifstream reports(run.drive.profileRun.save.reporter.reportPath());
    const std::string crumbs{std::istreambuf_iterator<char>(reports), {}};
    EXPECT_NE(crumbs.find("Photo mode: the picture could not be written"), std::string::npos);

    auto* preview = dynamic_cast<UIPhotoPreview*>(run.navigation().GetCurrentScreen());
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(preview->filePath.empty());
    preview->SendShareClick();
    ASSERT_EQ(run.share.requests().size(), 1u);
    EXPECT_TRUE(run.share.requests()[0].filePath.empty());
    run.drive.harness().frames(3);
    EXPECT_EQ(run.navigation().GetCurrentScreen(), screen);
    EXPECT_TRUE(PhotoModeCamLogic::isEnabled);
}

// The share button's component writes "photoMode.png" to the persistent-data folder and shares it with its
// fixed texts once the file opens; a picture that cannot be written shares nothing.
TEST(ShareScreenshot, SharesTheWrittenPictureAndNothingWhenItCannotBeWritten)
{
    PhotoDrive run;
    const std::string path = ShareScreenshot::GetImagePath();
    EXPECT_EQ(path, GameHost::files()->persistentDataFolder() + "/photoMode.png");
    EXPECT_TRUE(ShareScreenshot::IsFileUnavailable(path));
    ShareScreenshot& sharer = run.drive.engine().CreateGameObject("Sharer").AddComponent<ShareScreenshot>();
    sharer.TakeScreenshotAndShareIt();
    run.drive.harness().frames(3);
    EXPECT_FALSE(ShareScreenshot::IsFileUnavailable(path));
    ASSERT_EQ(run.share.requests().size(), 1u);
    EXPECT_EQ(run.share.requests()[0].filePath, path);
    EXPECT_EQ(run.share.requests()[0].subject, "ejemplo Subject");
    EXPECT_EQ(run.share.requests()[0].text, "ejemplo Texto");
    EXPECT_EQ(run.share.requests()[0].title, "ejemplo Title");

    std::filesystem::remove(path);
    std::filesystem::create_directories(path);
    sharer.TakeScreenshotAndShareIt();
    run.drive.harness().frames(5);
    EXPECT_EQ(run.share.requests().size(), 1u);
}

// The garage's rig moves the garage camera's placement instead of a camera of its own, keeps the pitch within
// -5..60 and the zoom within -7..-4 without touching the lens; closing from within 90 degrees of home ends on
// the routine's second frame with the placement's own pose and the garage camera's tween back.
TEST(PhotoModeCamLogic_Menu, DrivesTheGaragePlacementAndEasesBackHome)
{
    GameHarness game;
    Engine& engine = game.engine();
    AddPhysics(engine);
    RegisterPhotoMode(engine);
    GameObject& garageObject = engine.CreateGameObject("GarageCamera");
    GarageCamera& garage = garageObject.AddComponent<GarageCamera>();
    garage.camera = garageObject.AddComponent<Camera>();
    GameObject& placementObject = engine.CreateGameObject("Placement");
    placementObject.transform().SetPosition({0.0f, 2.7f, -8.0f});
    placementObject.transform().LookAt({0.0f, 0.7f, 0.0f});
    VirtualCamera& placement = placementObject.AddComponent<VirtualCamera>();
    placement.SetEnabled(false);
    garage.camerasSetup.push_back({.camera = placement, .placement = GarageCamera::Placement::Garage});
    garage.TweenTo(GarageCamera::Placement::Garage, {}, nullptr);
    game.seconds(0.5);
    const Vector3 placementHome = placement.transform().localPosition();
    GameObject& car = engine.CreateGameObject("Car");
    car.AddComponent<CarStatus>();
    car.AddComponent<BoxCollider>().SetCenter({0.0f, 0.7f, 0.0f});

    GameObject* rig = engine.Instantiate(kPhotoModeMenuRigTemplate);
    ASSERT_NE(rig, nullptr);
    auto& menu = *rig->GetComponent<PhotoModeCamLogic_Menu>();
    game.seconds(1.5);
    EXPECT_EQ(menu.virtualCam.get(), &placement);
    EXPECT_EQ(garage.mode, GarageCamera::CameraMode::Inmediate);
    EXPECT_FALSE(PhotoModeCamLogic::isEnabled);
    EXPECT_LT((rig->transform().position() - Vector3{0.0f, 0.7f, 0.0f}).magnitude(), 1e-3f);
    EXPECT_LT((placement.transform().position() - menu.camera_T->transform().position()).magnitude(), 1e-3f);

    Transform& pitch = menu.pitchAxis->transform();
    const float startPitch = Mathf::DeltaAngle(0.0f, pitch.localEulerAngles().x);
    menu.RotateCam({0.0f, 360.0f});   // +60 degrees: past the upper limit
    EXPECT_NEAR(Mathf::DeltaAngle(0.0f, pitch.localEulerAngles().x), startPitch, 0.01f);
    menu.RotateCam({0.0f, 60.0f});
    EXPECT_NEAR(Mathf::DeltaAngle(0.0f, pitch.localEulerAngles().x), startPitch + 10.0f, 0.05f);
    const float fov = menu.fov;
    menu.ZoomCam(10.0f);
    EXPECT_FLOAT_EQ(menu.zoom, -7.0f);
    menu.ZoomCam(-10.0f);
    EXPECT_FLOAT_EQ(menu.zoom, -4.0f);
    EXPECT_FLOAT_EQ(menu.fov, fov);

    menu.RotateCam({-360.0f, 0.0f});   // 60 degrees round the car
    game.frames(1);
    menu.Close();
    EXPECT_TRUE(rig->activeSelf());
    game.frames(1);
    EXPECT_FALSE(rig->activeSelf());
    EXPECT_EQ(garage.mode, GarageCamera::CameraMode::Tween);
    EXPECT_LT((placement.transform().localPosition() - placementHome).magnitude(), 1e-4f);
}
