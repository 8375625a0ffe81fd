// The workshop orbit camera on a bare engine: a camera 5 m in front of a target, scripted touches, mouse and
// gamepad, and the orbiter driven through its pointer events as the UI would.
#include <gtest/gtest.h>

#include <cmath>

#include "EngineHarness.h"
#include "HeadlessDevices.h"
#include "frontend/garagescene/CameraOrbiter.h"
#include "platform/input.h"
#include "platform/transform.h"

namespace {
using Constraints = CameraOrbiter::AngleConstraints;

constexpr Vector3 kTarget{0.0f, 1.0f, 0.0f};
// Five metres straight behind the target at the same height, so yaw and pitch both start at zero
// and a pure orbit must keep the distance at 5.
constexpr Vector3 kStart{0.0f, 1.0f, -5.0f};

// Touches are scripted in two halves: the input backend moves the finger or mouse, and Down and Up
// deliver the matching pointer event to the orbiter. A test needs both, with a frame between them
// so that the input is sampled first.
struct OrbitFixture : testing::Test {
    EngineHarness harness;
    ScriptedInputBackend* input = nullptr;
    Camera* camera = nullptr;
    CameraOrbiter* orbiter = nullptr;
    int captured = 0;
    int released = 0;

    void SetUp() override
    {
        InstallHeadlessUi(harness.engine());
        auto backend = MakeScriptedInputBackend();
        // The raw pointer is taken before the move, because Input owns the backend from the next
        // line on.
        input = backend.get();
        Input::Install(harness.engine(), std::move(backend));
        GameObject& cameraObject = harness->CreateGameObject("Main Camera");
        cameraObject.transform().SetPosition(kStart);
        cameraObject.transform().LookAt(kTarget);
        camera = &cameraObject.AddComponent<Camera>();
        orbiter = &harness.Spawn<CameraOrbiter>();
        harness.frames(1);
        // The 5 m sphere reaches down to y = 1 - 5 = -4 at most, so a floor at -10 stays out of
        // play until a test raises it.
        orbiter->floorPositionY = -10.0f;
    }
    void Configure(Constraints limits, float drag = 1100.0f, float inertia = 8.0f)
    {
        orbiter->Configure(camera, limits, kTarget, (kTarget - kStart).normalized(), kStart,
                           [this] { ++captured; }, [this] { ++released; }, true, false, drag, inertia);
    }
    Transform& cam() { return camera->transform(); }
    void Down()
    {
        PointerEventData data;
        orbiter->OnPointerDown(data);
    }
    void Up()
    {
        PointerEventData data;
        orbiter->OnPointerUp(data);
    }
    float Distance() { return (cam().position() - kTarget).magnitude(); }
};

// The first pair bounds the yaw, the second the pitch, and the fifth value is the largest zoom.
// These limits are wide enough that a short swipe doesn't meet them.
Constraints Wide() { return {-80.0f, 80.0f, -60.0f, 60.0f, 1.0f, -1.0f}; }
}  // namespace

TEST_F(OrbitFixture, AReleasedSwipeTurnsOnAndDecaysToAboutAThirdAfterOneSecond)
{
    Configure(Wide());
    input->TouchDown(1, {900.0f, 500.0f});
    harness.frames(1);
    Down();
    EXPECT_EQ(captured, 1);
    input->TouchMove(1, {880.0f, 500.0f});
    harness.frames(1);
    EXPECT_NE(cam().position(), kStart);
    harness.frames(1);   // held still: a zero delta must not erase the swipe's direction
    input->TouchUp(1, {880.0f, 500.0f});
    harness.frames(1);
    Up();
    harness.frames(1);   // the first frame without a finger hands the swipe over to the inertia
    // Sampled only after the hand-over frame, so the ratio below measures pure decay and not the
    // drag.
    const float first = orbiter->lastDelta.x;
    EXPECT_GT(first, 0.0f) << "the last non-zero delta carries on";
    const float yawBefore = orbiter->GetDeltaX();
    harness.frames(60);
    // Each frame of 1/60 s keeps 59/60 of the delta, and sixty of them leave 0.983^60, about
    // 0.365.
    EXPECT_NEAR(orbiter->lastDelta.x / first, std::pow(1.0f - 1.0f / 60.0f, 60.0f), 0.01f);
    EXPECT_GT(orbiter->GetDeltaX(), yawBefore) << "still turning the same way";
    EXPECT_NEAR(Distance(), 5.0f, 0.001f) << "the camera stays on its sphere";
}

TEST_F(OrbitFixture, InertiaStopsAtTheYawLimitAndNeverPullsDownwards)
{
    Configure({-10.0f, 10.0f, -60.0f, 60.0f});
    input->TouchDown(1, {900.0f, 600.0f});
    harness.frames(1);
    Down();
    input->TouchMove(1, {700.0f, 500.0f});   // left and down the screen: turns and raises the camera
    harness.frames(1);
    input->TouchUp(1, {700.0f, 500.0f});
    harness.frames(1);
    Up();
    harness.frames(240);
    // The limit is tested before a step is taken, so the yaw may end past 10 by one step; the 4
    // degrees leave room for it.
    EXPECT_LE(orbiter->GetDeltaX(), 10.0f + 4.0f) << "at most the one inertia step that crosses the limit";
    const float raised = cam().position().y;
    EXPECT_GT(raised, kStart.y);

    input->TouchDown(2, {900.0f, 300.0f});
    harness.frames(1);
    Down();
    input->TouchMove(2, {900.0f, 400.0f});   // up the screen: lowers the camera while dragging
    harness.frames(1);
    const float lowered = cam().position().y;
    EXPECT_LT(lowered, raised);
    input->TouchUp(2, {900.0f, 400.0f});
    harness.frames(1);
    Up();
    harness.frames(30);
    EXPECT_NEAR(cam().position().y, lowered, 0.02f) << "no downward inertia after the lift";
}

TEST_F(OrbitFixture, ZoomFromFingersAndWheelIsLimitedAndNeverGoesThroughTheFloor)
{
    struct Case { const char* name; bool wheel; float zoomMax; float expected; };
    // The zoom follows the difference of the squared finger gaps: 260100 - 250000 = 10100, times
    // 0.0001 and one frame of 1/60 s, gives about 0.0168 m. One wheel notch must give the same,
    // and a zoomMax of 0.01 cuts it short.
    const float spread = 0.0001f * (510.0f * 510.0f - 500.0f * 500.0f) / 60.0f;
    const Case cases[] = {{"fingers 500 to 510 px", false, 1.0f, spread},
                          {"one wheel notch", true, 1.0f, spread},
                          {"limited by zoomMax", false, 0.01f, 0.01f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case moved the camera closer, so each case starts again from 5 m; the
        // expected zoom is not a running sum.
        cam().SetPosition(kStart);
        cam().LookAt(kTarget);
        Configure({-80.0f, 80.0f, -60.0f, 60.0f, c.zoomMax, -1.0f});
        if (c.wheel) {
            input->Scroll({0.0f, 1.0f});
            harness.frames(1);
        } else {
            input->TouchDown(1, {700.0f, 500.0f});
            input->TouchDown(2, {1200.0f, 500.0f});
            harness.frames(1);
            Down();
            input->TouchMove(2, {1210.0f, 500.0f});
            harness.frames(1);
            input->TouchUp(1, {700.0f, 500.0f});
            input->TouchUp(2, {1210.0f, 500.0f});
            harness.frames(1);
            Up();
        }
        EXPECT_NEAR(orbiter->currentZoom, c.expected, 1e-4f);
        EXPECT_NEAR(Distance(), 5.0f - c.expected, 1e-3f);
    }

    // Looking up from just above the floor, zooming out would back the camera down through it.
    orbiter->floorPositionY = 0.95f;
    cam().SetPosition({0.0f, 1.0f, -5.0f});
    // The camera is 2 m below its new target and only 0.05 m above the floor.
    orbiter->Configure(camera, Wide(), {0.0f, 3.0f, 0.0f}, Vector3::forward(), cam().position(), nullptr, nullptr, true,
                       false, 1100.0f, 8.0f);
    cam().LookAt({0.0f, 3.0f, 0.0f});
    input->Scroll({0.0f, -10.0f});
    harness.frames(1);
    // The step that would cross the floor is dropped whole, so the zoom stays at exactly zero.
    EXPECT_FLOAT_EQ(orbiter->currentZoom, 0.0f);
    EXPECT_GT(cam().position().y, orbiter->floorPositionY);
}

TEST_F(OrbitFixture, TheRightStickTurnsAtTheGainOverFiftyMetresPerSecond)
{
    Configure(Wide());
    input->ConnectGamepad(7);
    input->SetGamepadAxis(7, GamepadAxis::RightStickX, 1.0f);
    const Vector3 before = cam().position();
    harness.frames(1);
    // One frame's movement times 60 is the speed in metres per second, and the default gain gives
    // 1100 / 50 = 22. The tolerance covers measuring a straight chord instead of the arc.
    EXPECT_NEAR((cam().position() - before).magnitude() * 60.0f, 22.0f, 0.3f);
    EXPECT_GT(Vector3::Dot(cam().position() - before, Vector3::right()), 0.0f);
    // The stick reports a capture too, although no pointer event was sent.
    EXPECT_GE(captured, 1);
}

TEST_F(OrbitFixture, AMouseDragOrbitsLikeOneFingerAndTouchesWhileDisabledAreIgnored)
{
    Configure(Wide());
    orbiter->interactionEnabled = false;
    input->MoveMouse({900.0f, 500.0f});
    input->PressMouseButton(0);
    harness.frames(1);
    Down();
    input->MoveMouse({800.0f, 500.0f});
    harness.frames(1);
    EXPECT_EQ(cam().position(), kStart);
    EXPECT_EQ(captured, 0);
    // The button is let go while still disabled, so the next press begins a fresh drag from x =
    // 800.
    input->ReleaseMouseButton(0);
    harness.frames(1);

    orbiter->interactionEnabled = true;
    input->PressMouseButton(0);
    harness.frames(1);
    Down();
    EXPECT_EQ(captured, 1);
    input->MoveMouse({900.0f, 500.0f});
    harness.frames(1);
    // The sign is opposite to the leftward swipe in the first test, which raised the yaw.
    EXPECT_LT(orbiter->GetDeltaX(), -0.5f) << "dragging right swings the camera to its left";
    EXPECT_NEAR(Distance(), 5.0f, 0.001f);
}

TEST_F(OrbitFixture, AFingerChangeMidDragDoesNotJumpAndClosingPutsTheCameraBackAtOnce)
{
    Configure(Wide());
    input->TouchDown(1, {900.0f, 500.0f});
    harness.frames(1);
    Down();
    input->TouchMove(1, {890.0f, 500.0f});
    harness.frames(1);
    input->TouchUp(1, {890.0f, 500.0f});
    harness.frames(1);
    // The finger is up but Up was not called, so as far as pointer events go the drag is still on
    // when another finger lands.
    const Vector3 before = cam().position();
    input->TouchDown(2, {300.0f, 500.0f});   // far away: a jump would turn the camera a long way
    harness.frames(1);
    EXPECT_EQ(orbiter->lastFingerID, 2);
    // The new finger is 590 px from the old one. Its first frame must only record the position,
    // not turn that gap into a swipe.
    EXPECT_LT((cam().position() - before).magnitude(), 0.05f);

    orbiter->OnCustomizationClose();
    // Checked without running a frame: the return to the start pose is immediate, not eased.
    EXPECT_EQ(cam().position(), kStart);
    EXPECT_FALSE(orbiter->interactionEnabled);
    EXPECT_FALSE(orbiter->handlingCamera);
}
