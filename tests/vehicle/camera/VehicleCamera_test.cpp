/*
 * Drives the chase camera by changing the car or its controls and letting frames or seconds pass,
 * then reads the camera's state. The rig starts in classic mode, and SetExteriorCamera(false)
 * switches to the action mode that the reverse and respawn tests need. Waits add up within a test:
 * each one continues the holds and delays already counted, so reordering steps changes what is
 * checked.
 */
#include "CameraRig.h"

using ChaseCamera = CameraRig;

TEST_F(ChaseCamera, WithoutATargetItDrawsNothingUntilOneIsSet)
{
    // Read first, since losing the target overwrites the mask with 0.
    const std::uint32_t authored = camera->cullingMask();
    chase->ChangeTarget(nullptr);
    game.frames(1);
    EXPECT_EQ(camera->cullingMask(), 0u);
    EXPECT_EQ(camera->clearFlags(), CameraClearFlags::SolidColor);
    EXPECT_EQ(camera->backgroundColor(), Color(0.0f, 0.0f, 0.0f, 1.0f));

    chase->ChangeTarget(car);
    EXPECT_EQ(camera->cullingMask(), authored);
    EXPECT_EQ(camera->clearFlags(), CameraClearFlags::Skybox);
}

TEST_F(ChaseCamera, StandsStillBelowTheGamesPauseTimeScale)
{
    for (const bool action : {false, true}) {
        chase->SetExteriorCamera(!action);
        struct Case { float timeScale; bool moves; };
        // The threshold belongs to the running side: 0.0001 still moves the camera, and only a
        // smaller scale stops it.
        for (const Case c : {Case{0.00009f, false}, Case{0.0001f, true}}) {
            SCOPED_TRACE(testing::Message() << (action ? "action" : "classic") << " at " << c.timeScale);
            game.SetTimeScale(1.0f);
            // Lets the camera catch up with the last case's jump at normal speed; the fresh 20 m
            // jump then gives it somewhere to go.
            game.frames(30);
            car->transform().SetPosition(car->transform().position() + Vector3(0.0f, 0.0f, 20.0f));
            game.SetTimeScale(c.timeScale);
            const Vector3 rig = RigPosition();
            const Vector3 eye = CameraPosition();
            game.frames(3);
            const bool moved = !(RigPosition() == rig) || !(CameraPosition() == eye);
            EXPECT_EQ(moved, c.moves);
        }
    }
}

TEST_F(ChaseCamera, ACarWithoutItsOwnFramingGetsTheDefaultOne)
{
    // These differ from the default framing, so the 6.5 expected below must come from the target
    // change.
    chase->distance = 9.0f;
    chase->height = 3.0f;
    chase->xAngle = 12.0f;
    GameObject& framed = game->CreateGameObject("Framed target");
    auto& values = framed.AddComponent<VehicleCameraValues>();
    values.targetRigidbody = body;
    values.overrideCameraValues = true;
    values.cameraValues = {4.0f, 1.0f, 8.0f};
    chase->ChangeTarget(&framed);
    EXPECT_EQ(chase->distance, 6.5f) << "classic mode, and only the action framing is overridden";
    EXPECT_EQ(chase->GetRigidbody(), body);
    // Switching the mode is enough to bring in the override; the target is not set again.
    chase->SetExteriorCamera(false);
    EXPECT_EQ(chase->distance, 4.0f);
    EXPECT_EQ(chase->xAngle, 8.0f);
}

TEST_F(ChaseCamera, HoldingReverseSwingsTheViewToTheRearAndOnlyFullThrottleSwingsItBack)
{
    chase->SetExteriorCamera(false);
    controller->throttleInput = -1.0f;
    controller->brakeInput = 0.0f;
    game.seconds(1.1);
    EXPECT_FALSE(chase->reversing) << "the swing waits for 1.2 s of reverse";
    game.seconds(0.2);
    // After 1.3 s in total the swing is either under way (reversing) or done (reverse), and both
    // count.
    EXPECT_TRUE(chase->reversing || chase->reverse);
    game.seconds(2.0);
    EXPECT_TRUE(chase->reverse);
    EXPECT_EQ(chase->reverseAngleOffset, 180.0f);

    controller->throttleInput = 0.0f;
    game.seconds(3.0);   // the delay counts down to 0
    controller->throttleInput = 0.99f;
    game.seconds(3.0);
    EXPECT_TRUE(chase->reverse) << "0.99 is not full throttle";
    EXPECT_FALSE(chase->forwarding);

    controller->throttleInput = 1.0f;
    game.seconds(0.35);
    EXPECT_FALSE(chase->forwarding) << "full throttle must be held for 0.4 s";
    // Brings the hold to 0.45 s, just past the 0.4 s that the previous wait of 0.35 s fell short
    // of.
    game.seconds(0.1);
    EXPECT_TRUE(chase->forwarding);
    game.seconds(2.0);
    EXPECT_FALSE(chase->reverse);
    EXPECT_EQ(chase->reverseAngleOffset, 0.0f);
}

TEST_F(ChaseCamera, ABrakeDuringTheReverseHoldStopsTheCount)
{
    chase->SetExteriorCamera(false);
    controller->throttleInput = -1.0f;
    game.seconds(1.0);
    // One second is short of the 1.2 s that starts the swing, so the brake still finds a count to
    // wind back.
    const float held = chase->reverseDelay;
    controller->brakeInput = 0.3f;
    game.frames(10);
    EXPECT_LT(chase->reverseDelay, held);
    game.seconds(2.0);
    EXPECT_EQ(chase->reverseDelay, 0.0f);
    EXPECT_FALSE(chase->reversing);
}

TEST_F(ChaseCamera, ARespawnLiftsTheActionCameraOnlyAsFastAsTheHeightAllowanceGrows)
{
    chase->SetExteriorCamera(false);
    chase->OnNewCarInput(input);
    game.seconds(3.0);
    const float settled = chase->smoothedCameraPosition.y;
    input->RespawnBehaviour();   // the contract's default raises OnCarRespawn
    EXPECT_TRUE(chase->mustTeleportCamera);
    game.frames(1);
    EXPECT_FALSE(chase->mustTeleportCamera);
    // The allowance grows to maxHeightDiff over respawnFallingTime, so one frame frees only this
    // share of it.
    const float allowed = chase->maxHeightDiff * EngineHarness::kFrameSeconds / chase->respawnFallingTime;
    EXPECT_NEAR(chase->smoothedCameraPosition.y - settled, allowed, 1e-3f) << "not the 3 m of the lift";
}

TEST_F(ChaseCamera, ClassicModeFramesTheCarBehindAtRestWithTheRestingLens)
{
    game.seconds(3.0);
    const Vector3 behind = car->transform().position() - RigPosition();
    EXPECT_GT(behind.z, 5.0f) << "behind the car, looking along its heading";
    EXPECT_NEAR(behind.x, 0.0f, 1e-3f);
    EXPECT_FLOAT_EQ(camera->fieldOfView(), 60.0f) << "54 before clamping at rest";
    EXPECT_EQ(camera->transform().parent(), &feedback->effects->transform());
}

TEST_F(ChaseCamera, ASlideTurnsTheClassicViewUnlessThePadsRightStickTurnsIt)
{
    for (const bool stick : {false, true}) {
        SCOPED_TRACE(stick ? "right stick off centre" : "stick centred");
        IngamePadController::isCameraRotating = stick;
        car->transform().SetRotation(Quaternion::identity());
        // Undoes the 45 degree turn of the first pass; the stick case expects no turn and would
        // otherwise start from it.
        chase->transform().SetRotation(Quaternion::identity());
        body->SetVelocity({8.0f, 0.0f, 8.0f});   // sliding 45 degrees to the right of the heading
        game.seconds(2.0);
        // DeltaAngle is signed and wraps, so a yaw of 359.9 counts as -0.1 and stays within the
        // tolerance.
        EXPECT_NEAR(Mathf::DeltaAngle(0.0f, chase->transform().eulerAngles().y), stick ? 0.0f : 45.0f, 1.0f);
    }
    // The flag is static, so left set it would carry over into later tests.
    IngamePadController::isCameraRotating = false;
}
