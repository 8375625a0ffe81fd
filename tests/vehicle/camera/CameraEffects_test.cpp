/*
 * Exercises the camera effects by hand, outside the camera's own update. Four tests bind a fresh
 * effect to the engine, pass it CameraParams and VehicleInfo through Apply, and read the changed
 * params or the effect's trauma; the last calls UpdateEffects on the rig's own feedback component.
 * Game time moves on when a test runs frames, so several calls in a row reuse one frame's delta.
 * Trauma is kept in the effect between calls.
 */
#include "CameraRig.h"
#include "vehicle/visuals/ZAVVP_CarVisuals.h"

using CameraEffects = CameraRig;

TEST_F(CameraEffects, SpeedFieldOfViewSettlesBetweenItsEnds)
{
    struct Case { float speed; float fov; float distance; float height; };
    // Speeds 10 and 80 are the ends and 45 is halfway: a lens of 40 + 0.5 * 70 = 75 and a distance
    // of 6.5 - 0.5 * 2.8 = 5.1. Speeds 5 and 120 must clamp to the ends.
    for (const Case c : {Case{5.0f, 40.0f, 6.5f, 1.5f}, Case{10.0f, 40.0f, 6.5f, 1.5f}, Case{45.0f, 75.0f, 5.1f, 1.15f},
                         Case{80.0f, 110.0f, 3.7f, 0.8f}, Case{120.0f, 110.0f, 3.7f, 0.8f}}) {
        SCOPED_TRACE(c.speed);
        SpeedFoV effect;
        effect.Bind(game.engine());
        effect.Init();
        VehicleInfo info;
        info.UpdateInfo(body, c.speed);
        CameraParams params;
        for (int i = 0; i < 120; ++i) {
            // Reset to the resting frame each time, so the effect's changes cannot pile up in
            // params.
            params = {6.5f, 1.5f, 5.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 60.0f};
            effect.Apply(params, info);
            game.frames(1);
        }
        EXPECT_NEAR(params.actualFov, c.fov, 1e-3f);
        EXPECT_NEAR(params.actualForwardDistance, c.distance, 1e-4f);
        EXPECT_NEAR(params.actualHeight, c.height, 1e-4f);
    }
}

TEST_F(CameraEffects, SpeedShakeOnlyShakesOnTheGround)
{
    SpeedShake effect;
    effect.Bind(game.engine());
    VehicleInfo info;
    info.UpdateInfo(body, 80.0f);
    struct Case { bool grounded; bool shakes; };
    for (const Case c : {Case{false, false}, Case{true, true}}) {
        SCOPED_TRACE(c.grounded);
        float total = 0.0f;
        for (int i = 0; i < 30; ++i) {
            game.frames(1);
            // Set after the frame, so the effect reads the case's value whatever the frame did to
            // it.
            controller->grounded = c.grounded;
            CameraParams params;
            effect.Apply(params, info);
            total += std::fabs(params.shakeXAngle) + std::fabs(params.shakeYAngle);
        }
        EXPECT_EQ(total > 0.0f, c.shakes);
    }
}

TEST_F(CameraEffects, ImpactsBuildCollisionTraumaThatDiesWithinASecond)
{
    auto& visuals = car->AddComponent<ZAVVP::ZAVVP_CarVisuals>();
    CollisionShake effect;
    effect.Bind(game.engine());
    effect.Init();
    ASSERT_EQ(effect.carVisuals.get(), &visuals) << "picks the driven car's visuals up at once";
    input->metresPerSecond = 15.0f;
    game.frames(1);
    visuals.localImpactVelocity = Vector3(0.0f, 0.0f, -3.0f);
    CameraParams params;
    const float frame = EngineHarness::kFrameSeconds;
    effect.Apply(params, {});
    EXPECT_NEAR(effect.trauma, 0.25f - 1.2f * frame, 1e-5f);
    // No frame runs between these calls, yet each adds its 0.25 and takes one decay, so the sum
    // would pass 1 without the cap.
    for (int i = 0; i < 5; ++i) effect.Apply(params, {});
    EXPECT_EQ(effect.trauma, 1.0f - 1.2f * frame) << "capped at 1 before the decay";
    visuals.localImpactVelocity = Vector3::zero();
    // At 1.2 a second, a full trauma needs about 0.83 s to run out.
    for (int i = 0; i < 50; ++i) {
        game.frames(1);
        effect.Apply(params, {});
    }
    EXPECT_EQ(effect.trauma, 0.0f);
    effect.Disable();
}

TEST_F(CameraEffects, ALandingShakesByItsDownwardSpeed)
{
    auto& visuals = car->AddComponent<ZAVVP::ZAVVP_CarVisuals>();
    struct Case { float verticalSpeed; float trauma; };
    // Trauma is the falling speed over 10, capped at 1, so -5 gives 0.5 and -15 still gives 1; a
    // rising car gives none.
    for (const Case c : {Case{-10.0f, 1.0f}, Case{-15.0f, 1.0f}, Case{-5.0f, 0.5f}, Case{4.0f, 0.0f}}) {
        SCOPED_TRACE(c.verticalSpeed);
        LandingFX effect;
        effect.Bind(game.engine());
        effect.Init();
        body->SetVelocity(Vector3(0.0f, c.verticalSpeed, 0.0f));
        game.frames(1);
        VehicleInfo info;
        info.UpdateInfo(body, 0.0f);
        CameraParams params;
        effect.Apply(params, info);
        EXPECT_EQ(effect.trauma, 0.0f) << "in the air";
        visuals.collisionEnter.Raise();
        effect.Apply(params, info);
        EXPECT_NEAR(effect.trauma, Mathf::Max(c.trauma - 1.2f * game->time().deltaTime(), 0.0f), 1e-5f);
        const float after = effect.trauma;
        effect.Apply(params, info);
        EXPECT_LE(effect.trauma, after) << "a contact that goes on adds nothing";
        visuals.collisionExit.Raise();
        // The visuals outlive this effect and raise their events again in the next case, so the
        // effect is shut down before it goes out of scope.
        effect.Disable();
    }
}

TEST_F(CameraEffects, ClassicFeelWidensWithSpeedAndKeepsItsDistanceWhilePaused)
{
    CameraParams params;
    input->metresPerSecond = 0.0f;
    feedback->UpdateEffects(params);
    EXPECT_EQ(params.actualFov, 60.0f);
    EXPECT_EQ(params.actualForwardDistance, feedback->originalDistance);

    input->metresPerSecond = 40.0f;
    for (int i = 0; i < 40; ++i) feedback->UpdateEffects(params);
    EXPECT_GE(params.actualFov, 100.0f - feedback->fovShaking);
    EXPECT_LE(params.actualFov, 100.0f + feedback->fovShaking) << "jitter only near the top";
    const float fastDistance = params.actualForwardDistance;
    EXPECT_LT(fastDistance, feedback->originalDistance);

    game.SetTimeScale(0.00001f);
    input->metresPerSecond = 0.0f;
    const float fovBefore = params.actualFov;
    // params still holds the fast values, so any drift back towards the resting view would show
    // here.
    for (int i = 0; i < 40; ++i) feedback->UpdateEffects(params);
    EXPECT_EQ(params.actualForwardDistance, fastDistance) << "paused, the distance keeps its last value";
    EXPECT_EQ(params.actualFov, fovBefore);
    game.SetTimeScale(1.0f);
}
