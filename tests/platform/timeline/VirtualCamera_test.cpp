/*
 * Checks which virtual camera a CameraBrain picks and how it carries that camera's pose and lens
 * over to the real camera. The brain does its work as frames run, so a change of priority,
 * enabling or position is followed by a run before anything is compared. The last test needs no
 * brain: it asks a virtual camera directly for the pose it works out from its targets.
 */
#include <gtest/gtest.h>

#include "EngineHarness.h"
#include "platform/camera.h"
#include "platform/timeline.h"
#include "platform/virtual_camera.h"

namespace {

constexpr float kCameraFrame = 0.125f;

// A real camera and its brain on one object. The members build on each other from top to bottom,
// so their order must stay: the harness makes the object, and the object gets the components.
struct BrainFixture {
    EngineHarness harness;
    GameObject& real = harness->CreateGameObject("Main Camera");
    Camera& camera = real.AddComponent<Camera>();
    CameraBrain& brain = real.AddComponent<CameraBrain>();

    VirtualCamera& Add(const char* name, int priority, Vector3 position = {}, LensSettings lens = {})
    {
        GameObject& object = harness->CreateGameObject(name);
        object.transform().SetPosition(position);
        VirtualCamera& virtualCamera = object.AddComponent<VirtualCamera>();
        virtualCamera.priority = priority;
        virtualCamera.lens = lens;
        return virtualCamera;
    }
    void Run(double seconds) { harness.seconds(seconds, kCameraFrame); }
};

TEST(CameraBrain, ShowsTheEnabledCameraOfHighestPriorityAndTheLastEnabledOnATie)
{
    BrainFixture fixture;
    // Without a blend time each change is a cut, complete after a single frame.
    fixture.brain.defaultBlendSeconds = 0.0f;
    VirtualCamera& low = fixture.Add("Low", 5);
    VirtualCamera& high = fixture.Add("High", 10);
    VirtualCamera& tie = fixture.Add("Tie", 10);
    fixture.Run(kCameraFrame);
    // High and Tie share priority 10, and Tie was added, and so enabled, last.
    EXPECT_EQ(fixture.brain.ActiveVirtualCamera(), &tie);
    EXPECT_TRUE(tie.IsLive());
    EXPECT_FALSE(high.IsLive());

    high.SetEnabled(false);
    high.SetEnabled(true);   // enabled again: now the most recent of the two
    fixture.Run(kCameraFrame);
    EXPECT_EQ(fixture.brain.ActiveVirtualCamera(), &high);

    // A camera drops out in either way, through its inactive object or its own disabled component,
    // which leaves the one with priority 5.
    high.gameObject().SetActive(false);
    tie.SetEnabled(false);
    fixture.Run(kCameraFrame);
    EXPECT_EQ(fixture.brain.ActiveVirtualCamera(), &low);

    low.SetEnabled(false);
    fixture.real.transform().SetPosition({7.0f, 8.0f, 9.0f});   // a gameplay script moving the camera
    fixture.Run(kCameraFrame);
    EXPECT_EQ(fixture.brain.ActiveVirtualCamera(), nullptr);
    EXPECT_FALSE(low.IsLive());
    EXPECT_EQ(fixture.real.transform().position(), Vector3(7.0f, 8.0f, 9.0f)) << "no virtual camera: left alone";
}

TEST(CameraBrain, TheFirstCameraCutsAndALaterChangeBlendsPoseAndLens)
{
    BrainFixture fixture;
    fixture.brain.defaultBlendSeconds = 1.0f;
    // The lens holds field of view, near plane and far plane. Start and Next differ in all three
    // as well as in position, so each value has a midpoint of its own: 60, 1 and 1000, and x = 5.
    fixture.Add("Start", 10, {0.0f, 0.0f, 0.0f}, {40.0f, 0.5f, 500.0f});
    fixture.Run(kCameraFrame);
    EXPECT_EQ(fixture.camera.fieldOfView(), 40.0f) << "no blend into the first camera";
    EXPECT_EQ(fixture.real.transform().position(), Vector3(0.0f, 0.0f, 0.0f));

    VirtualCamera& next = fixture.Add("Next", 20, {10.0f, 0.0f, 0.0f}, {80.0f, 1.5f, 1500.0f});
    fixture.Run(0.5);   // halfway: the eased blend is symmetric, so exactly half of each value
    EXPECT_TRUE(fixture.brain.IsBlending());
    EXPECT_NEAR(fixture.real.transform().position().x, 5.0f, 1e-4f);
    EXPECT_NEAR(fixture.camera.fieldOfView(), 60.0f, 1e-3f);
    EXPECT_NEAR(fixture.camera.nearClipPlane(), 1.0f, 1e-4f);
    EXPECT_NEAR(fixture.camera.farClipPlane(), 1000.0f, 1e-2f);

    // Together with the first half this makes the full second of the blend.
    fixture.Run(0.5);
    EXPECT_FALSE(fixture.brain.IsBlending());
    EXPECT_EQ(fixture.brain.ActiveVirtualCamera(), &next);
    EXPECT_EQ(fixture.camera.fieldOfView(), 80.0f);
    EXPECT_NEAR(fixture.real.transform().position().x, 10.0f, 1e-5f);
}

TEST(VirtualCamera, FollowAndLookAtPlaceThePose)
{
    EngineHarness harness;
    GameObject& car = harness->CreateGameObject("Car");
    car.transform().SetPosition({3.0f, 0.0f, 4.0f});
    VirtualCamera& chase = harness->CreateGameObject("Chase").AddComponent<VirtualCamera>();
    // A place far from the car, so a pose that ignored the follow target would be plain to see.
    chase.transform().SetPosition({100.0f, 100.0f, 100.0f});
    EXPECT_EQ(chase.State().position, Vector3(100.0f, 100.0f, 100.0f)) << "no targets: its own transform";

    chase.follow = &car;
    chase.followOffset = {0.0f, 2.0f, -6.0f};
    chase.lookAt = &car;
    const CameraState state = chase.State();
    // Target plus offset: (3, 0, 4) + (0, 2, -6) = (3, 2, -2). The car is not rotated, so this
    // does not show in whose axes the offset is taken.
    EXPECT_EQ(state.position, Vector3(3.0f, 2.0f, -2.0f));
    const Vector3 forward = state.rotation * Vector3::forward();
    // From (3, 2, -2) to the car at (3, 0, 4) the way is (0, -2, 6). Two unit vectors have a dot
    // product of 1 only when they point the same way.
    EXPECT_NEAR(Vector3::Dot(forward, Vector3(0.0f, -2.0f, 6.0f).normalized()), 1.0f, 1e-5f);
}

}  // namespace
