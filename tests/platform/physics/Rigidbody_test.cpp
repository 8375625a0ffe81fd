/*
 * Checks how a Rigidbody reacts to gravity, drag, forces, sleeping, teleports, kinematic moves,
 * interpolation and contacts. A typical test places bodies with the fixture's builders, changes a
 * setting, advances a fixed number of 0.02 s steps and compares the result with a value worked out
 * by hand. Two poses are read back: position() on the body is the simulated one,
 * transform().position() the one shown, and they part only while interpolation is on. Table-driven
 * tests either give each case its own spot in the world or destroy its bodies, because a whole
 * test shares one world.
 */
#include <cmath>

#include "PhysicsFixture.h"

using RigidbodyTest = PhysicsFixture;

TEST_F(RigidbodyTest, FallsUnderGravityAndWritesItsPoseBack)
{
    Rigidbody& body = Ball({0, 100, 0});
    steps(50);   // 1 s
    // Semi-implicit Euler: y drops by g * dt^2 * n(n+1)/2 after n steps.
    const float expected = 100.0f - 9.81f * kStep * kStep * 50.0f * 51.0f / 2.0f;
    // The drop is 9.81 * 0.0004 * 1275 = 5.003 m, so y ends near 94.997. The continuous formula
    // g*t^2/2 would give 95.095, far outside the tolerance, so this pins the integration order as
    // well as gravity.
    EXPECT_NEAR(body.transform().position().y, expected, 1e-3f);
    EXPECT_NEAR(body.velocity().y, -9.81f, 1e-3f);
    EXPECT_NEAR(body.position().y, body.transform().position().y, 1e-5f);
}

TEST_F(RigidbodyTest, GravityOffKinematicAndFrozenBodiesDoNotFall)
{
    Rigidbody& floating = Ball({0, 10, 0});
    floating.SetUseGravity(false);
    Rigidbody& kinematic = Ball({5, 10, 0});
    kinematic.SetIsKinematic(true);
    Rigidbody& frozen = Ball({10, 10, 0});
    frozen.SetConstraints(RigidbodyConstraints::FreezePositionY);
    steps(25);
    EXPECT_FLOAT_EQ(floating.transform().position().y, 10.0f);
    EXPECT_FLOAT_EQ(kinematic.transform().position().y, 10.0f);
    EXPECT_NEAR(frozen.transform().position().y, 10.0f, 1e-5f);
    // Gravity switched on in mid-simulation must take effect: ten steps drop the ball 9.81 *
    // 0.0004 * 55 = 0.216 m, to about 9.784.
    floating.SetUseGravity(true);
    steps(10);
    EXPECT_LT(floating.transform().position().y, 9.9f);
}

TEST_F(RigidbodyTest, DragScalesVelocityOnceAStepAndInfiniteDragHolds)
{
    struct Case { float drag; float expected; };
    // Each step multiplies velocity by 1 - drag * kStep, never going below zero: drag 5 gives 1 -
    // 0.1 = 0.9, drag 50 gives exactly 0, and anything larger, infinity included, must stop the
    // body rather than reverse it.
    const Case cases[] = {{0.0f, 10.0f}, {5.0f, 10.0f * 0.9f}, {50.0f, 0.0f}, {Mathf::Infinity, 0.0f}};
    float x = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "drag " << c.drag);
        Rigidbody& body = Ball({x += 10.0f, 50, 0});
        body.SetUseGravity(false);
        body.SetVelocity({10, 0, 0});
        body.SetDrag(c.drag);
        steps(1);
        EXPECT_NEAR(body.velocity().x, c.expected, 1e-4f);
        // Infinite drag can turn into infinity times zero, and a NaN velocity would spread to the
        // pose on the same step.
        EXPECT_FALSE(std::isnan(body.transform().position().x));
    }
    Rigidbody& held = Box({0, 5, 0});
    held.SetDrag(Mathf::Infinity);
    held.SetAngularDrag(Mathf::Infinity);
    // Without drag this force would add 1000 / 1 * 0.02 = 20 m/s in one step. Gravity is still on
    // too, yet the pose is compared exactly: infinite drag allows no creep at all.
    held.AddForce({0, 0, 1000});
    steps(20);
    EXPECT_EQ(held.transform().position(), Vector3(0, 5, 0));
    EXPECT_EQ(held.velocity(), Vector3::zero());
}

TEST_F(RigidbodyTest, ForceModesChangeVelocityByTheirRule)
{
    struct Case { ForceMode mode; float expectedSpeed; };
    const float mass = 4.0f;
    // A push of 8 on 4 kg gives 0.04, 0.16, 2 and 8 m/s in this order. Force and Acceleration are
    // spread over the step, so they scale with kStep; Force and Impulse are divided by the mass.
    const Case cases[] = {{ForceMode::Force, 8.0f / mass * kStep},
                          {ForceMode::Acceleration, 8.0f * kStep},
                          {ForceMode::Impulse, 8.0f / mass},
                          {ForceMode::VelocityChange, 8.0f}};
    float x = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << static_cast<int>(c.mode));
        Rigidbody& body = Ball({x += 10.0f, 50, 0}, 0.5f, mass);
        body.SetUseGravity(false);
        steps(1);
        body.AddForce({8, 0, 0}, c.mode);
        steps(1);
        EXPECT_NEAR(body.velocity().x, c.expectedSpeed, 1e-4f);
    }
}

TEST_F(RigidbodyTest, ForceAtAPositionTurnsTheBodyAndPointVelocityFollows)
{
    Rigidbody& body = Box({0, 50, 0}, 1.0f, {2, 2, 2});
    body.SetUseGravity(false);
    steps(1);
    // The lever arm is (1, 0, 0) and the impulse (0, 0, 1); their cross product is (0, -1, 0),
    // hence the negative yaw. The velocities below are read without a step in between, so an
    // impulse has to show at once.
    body.AddForceAtPosition({0, 0, 1}, {1, 50, 0}, ForceMode::Impulse);   // push the right side forward
    const Vector3 spin = body.angularVelocity();
    EXPECT_NEAR(body.velocity().z, 1.0f, 1e-4f);
    EXPECT_LT(spin.y, 0.0f) << "a forward push on the right turns the nose left (negative yaw)";
    const Vector3 right = body.GetPointVelocity({1, 50, 0});
    const Vector3 left = body.GetPointVelocity({-1, 50, 0});
    EXPECT_GT(right.z, left.z);
    // Spin adds to one side what it takes from the other, so the mean is the velocity of the
    // centre. For a solid 2 m cube of 1 kg the spin is about -1.5 rad/s, giving 2.5 on the right
    // and -0.5 on the left.
    EXPECT_NEAR((right.z + left.z) * 0.5f, 1.0f, 1e-4f);
    // No step has run since the impulse, so the body is still unrotated and the local point (1, 0,
    // 0) is the world point used above.
    EXPECT_EQ(body.GetRelativePointVelocity({1, 0, 0}), right);
}

TEST_F(RigidbodyTest, AngularVelocityIsCappedAtTheMaximum)
{
    Rigidbody& body = Box({0, 50, 0});
    body.SetUseGravity(false);
    EXPECT_FLOAT_EQ(body.maxAngularVelocity(), 14.0f);
    body.SetAngularVelocity({0, 100, 0});
    steps(1);
    EXPECT_NEAR(body.angularVelocity().magnitude(), 14.0f, 1e-3f);
    body.SetMaxAngularVelocity(3.0f);
    // Lowering the limit must also slow a body that is already turning faster, without another
    // SetAngularVelocity.
    steps(1);
    EXPECT_NEAR(body.angularVelocity().magnitude(), 3.0f, 1e-3f);
}

TEST_F(RigidbodyTest, CentreOfMassComesFromTheCollidersOrIsSetByHand)
{
    GameObject& object = engine->CreateGameObject("Two boxes");
    object.transform().SetPosition({0, 20, 0});
    object.AddComponent<BoxCollider>().SetCenter({-1, 0, 0});
    GameObject& child = engine->CreateGameObject("Heavy end", object.transform());
    child.transform().SetLocalPosition({1, 0, 0});
    child.AddComponent<BoxCollider>().SetSize({2, 2, 2});   // eight times the volume
    Rigidbody& body = object.AddComponent<Rigidbody>();
    body.SetUseGravity(false);
    steps(1);
    // Volumes 1 at x = -1 and 8 at x = 1 weigh the mean to 7 / 9 = 0.778 in the body's local
    // space.
    ExpectNear(body.centerOfMass(), {(-1.0f + 8.0f) / 9.0f, 0, 0});
    body.SetCenterOfMass({0, -0.5f, 0.25f});
    ExpectNear(body.centerOfMass(), {0, -0.5f, 0.25f});
    ExpectNear(body.worldCenterOfMass(), {0, 19.5f, 0.25f});
    ExpectNear(body.transform().position(), {0, 20, 0});   // moving the centre does not move the body
    body.ResetCenterOfMass();
    ExpectNear(body.centerOfMass(), {7.0f / 9.0f, 0, 0});
}

TEST_F(RigidbodyTest, AColliderOnAChildObjectActsAsOnTheBodyUntilItIsMovedInside)
{
    // Far from the origin, where world poses round the most: a box sliding and spinning on the ground, its
    // collider on the body's own object or on a child at the body's origin, must move the same.
    Ground(0.0f, {400, 1, 400}, {1000, 0, 1000});
    // The two boxes start 20 m apart on x, which the comparison below subtracts again. At 6 m/s
    // they cover at most 12 m in the 100 steps, well inside the 400 m ground.
    const auto slide = [&](bool onChild) -> Rigidbody& {
        GameObject& object = engine->CreateGameObject(onChild ? "Child" : "Own");
        object.transform().SetPosition({onChild ? 1010.0f : 990.0f, 0.5f, 1000.0f});
        GameObject& holder = onChild ? engine->CreateGameObject("Shape", object.transform()) : object;
        holder.AddComponent<BoxCollider>();
        Rigidbody& body = object.AddComponent<Rigidbody>();
        body.SetVelocity({0, 0, 6});
        body.SetAngularVelocity({0, 3, 0});
        return body;
    };
    Rigidbody& own = slide(false);
    Rigidbody& child = slide(true);
    steps(100);
    ExpectNear(child.position() - Vector3(20, 0, 0), own.position(), 1e-4f);
    EXPECT_NEAR(Quaternion::Angle(child.rotation(), own.rotation()), 0.0f, 0.01f);

    // The child holds the body's only collider, so moving it has to carry the centre of mass along
    // to exactly its new local position.
    child.transform().GetChild(0)->SetLocalPosition({0, 0, 1});
    steps(1);
    ExpectNear(child.centerOfMass(), {0, 0, 1});
}

TEST_F(RigidbodyTest, MovingTheTransformTeleportsTheBody)
{
    Ground();
    Rigidbody& body = Box({0, 0.5f, 0}, 10.0f);
    steps(10);
    body.transform().SetPosition({30, 5, 0});
    steps(1);
    EXPECT_NEAR(body.position().x, 30.0f, 1e-4f);
    // Falling below 5 shows the body is simulated from its new place instead of resting as it did
    // before the move.
    EXPECT_LT(body.position().y, 5.0f);
    body.SetPosition({-30, 0.5f, 0});
    // SetPosition reaches the transform at once; the step after it must not bring the old pose
    // back.
    EXPECT_NEAR(body.transform().position().x, -30.0f, 1e-4f);
    steps(1);
    EXPECT_NEAR(body.position().x, -30.0f, 0.01f);
}

TEST_F(RigidbodyTest, KinematicMovePositionPushesDynamicBodies)
{
    // However the pusher came to be kinematic, its moves give it the velocity that pushes.
    struct Case {
        const char* how;
        bool kinematicFirst;
        bool rebuilt;       // a collider added to it once kinematic
        bool reenabled;     // its object switched off and on once kinematic
    };
    const Case cases[] = {
        {"made kinematic", true, false, false},
        {"turned kinematic after moving freely", false, false, false},
        {"put together again while kinematic", true, true, false},
        {"switched off and on while kinematic", false, false, true},
    };
    Ground();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        Rigidbody& pusher = Box({0, 0.5f, 0}, 1.0f, {1, 1, 1}, "Pusher");
        pusher.SetIsKinematic(c.kinematicFirst);
        Rigidbody& crate = Box({1.2f, 0.5f, 0}, 1.0f, {1, 1, 1}, "Crate");
        steps(5);
        pusher.SetIsKinematic(true);
        // A pusher that was dynamic for the first five steps may have shifted a little; all cases
        // start pushing from the same place.
        pusher.transform().SetPosition({0, 0.5f, 0});
        if (c.rebuilt) {
            GameObject& part = engine->CreateGameObject("Part", pusher.transform());
            // The extra box lies beside the pusher, off the line of travel, so it forces a rebuild
            // without changing the face that meets the crate.
            part.transform().SetLocalPosition({0, 0, -1});
            part.AddComponent<BoxCollider>();
        }
        if (c.reenabled) {
            pusher.gameObject().SetActive(false);
            steps(1);
            pusher.gameObject().SetActive(true);
        }
        steps(1);
        for (int i = 1; i <= 25; ++i) {
            // Each move is 0.04 m per 0.02 s step, or 2 m/s. The 0.2 m gap closes after about five
            // moves, and at x = 1 the pusher's face is at 1.5, so a pushed crate has its centre
            // near 2 or beyond.
            pusher.MovePosition({0.04f * static_cast<float>(i), 0.5f, 0});
            steps(1);
        }
        EXPECT_NEAR(pusher.transform().position().x, 1.0f, 1e-4f);
        EXPECT_NEAR(pusher.velocity().x, 0.04f / kStep, 1e-3f);
        EXPECT_GT(crate.position().x, 1.6f);
        // The next case builds at the same coordinates, so both bodies must be gone before it
        // starts.
        engine->DestroyImmediate(pusher.gameObject());
        engine->DestroyImmediate(crate.gameObject());
    }
}

TEST_F(RigidbodyTest, RestingBodiesFallAsleepAndWakeOnAForce)
{
    Ground();
    Rigidbody& body = Box({0, 0.5f, 0}, 5.0f);
    steps(200);
    EXPECT_TRUE(body.IsSleeping());
    const Vector3 rest = body.transform().position();
    steps(20);
    // Exact equality is intended: a sleeping body must not drift by even a rounding error.
    EXPECT_EQ(body.transform().position(), rest);
    body.AddForce({0, 500, 0}, ForceMode::Impulse);
    // Waking is part of AddForce itself and does not wait for a step. The impulse gives 500 / 5 =
    // 100 m/s upwards.
    EXPECT_FALSE(body.IsSleeping());
    steps(5);
    EXPECT_GT(body.transform().position().y, rest.y + 0.5f);
    body.Sleep();
    EXPECT_TRUE(body.IsSleeping());
    body.WakeUp();
    EXPECT_FALSE(body.IsSleeping());
}

TEST_F(RigidbodyTest, InterpolationShowsAnInBetweenPoseAndStepsFromTheSimulatedOne)
{
    Rigidbody& body = Ball({0, 100, 0});
    body.SetUseGravity(false);
    body.SetVelocity({10, 0, 0});
    body.SetInterpolation(RigidbodyInterpolation::Interpolate);
    steps(2);
    engine.frames(1, 0.01f);   // half a step into the next one: no step this frame
    // At 10 m/s a step covers 0.2 m, so two steps reach 0.4. The shown pose lies half a step
    // behind, between 0.2 and 0.4.
    EXPECT_NEAR(body.position().x, 0.4f, 1e-4f);
    EXPECT_NEAR(body.transform().position().x, 0.3f, 1e-4f);   // halfway between the last two steps
    engine.frames(1, 0.01f);   // one step: it starts from the simulated pose
    // Starting from the shown 0.3 would give 0.5 here; 0.6 proves the interpolated transform was
    // not taken for a teleport.
    EXPECT_NEAR(body.position().x, 0.6f, 1e-4f);
    body.SetInterpolation(RigidbodyInterpolation::Extrapolate);
    engine.frames(1, 0.01f);
    // Extrapolation runs ahead of the last step instead: 0.6 + 10 * 0.01 = 0.7.
    EXPECT_NEAR(body.transform().position().x, 0.7f, 1e-4f);
}

TEST_F(RigidbodyTest, ValuesSetBeforeTheBodyIsSimulatedAreKept)
{
    GameObject& object = engine->CreateGameObject("Late");
    object.SetActive(false);
    object.AddComponent<SphereCollider>();
    Rigidbody& body = object.AddComponent<Rigidbody>();
    body.SetUseGravity(false);
    body.SetVelocity({3, 0, 0});
    body.AddForce({0, 0, 2}, ForceMode::VelocityChange);
    object.SetActive(true);
    steps(1);
    // The velocity set and the change queued while inactive must add up, neither replacing the
    // other.
    ExpectNear(body.velocity(), {3, 0, 2});
    object.SetActive(false);
    object.SetActive(true);
    // No step runs after the object is switched off and on, so this is the velocity carried
    // through the switch itself.
    ExpectNear(body.velocity(), {3, 0, 2});
}

TEST_F(RigidbodyTest, ContinuousDetectionStopsAFastBodyAtAThinWall)
{
    struct Case { CollisionDetectionMode mode; bool stopped; };
    const Case cases[] = {{CollisionDetectionMode::Discrete, false}, {CollisionDetectionMode::Continuous, true}};
    float z = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << static_cast<int>(c.mode));
        GameObject& wall = engine->CreateGameObject("Wall");
        // Walls stand 50 m apart because nothing is removed between cases. A ball that gets
        // through covers about 21 m in 25 steps, and after the second case has run it is still
        // short of 95, where the second ball starts.
        wall.transform().SetPosition({0, 0, z += 50.0f});
        wall.AddComponent<BoxCollider>().SetSize({10, 10, 0.2f});
        Rigidbody& body = Ball({0, 0, z - 5.0f}, 0.15f, 5.0f);
        body.SetUseGravity(false);
        body.SetCollisionDetectionMode(c.mode);
        body.SetVelocity({0, 0, 41.7f});   // 150 km/h: 0.83 m a step, more than ball and wall together
        steps(25);
        // Being on the near side of the wall's centre counts as stopped, so a ball that bounces
        // back passes too.
        EXPECT_EQ(body.position().z < z, c.stopped);
    }
}

TEST_F(RigidbodyTest, APenetratingBodyIsPushedOutNoFasterThanItsDepenetrationLimit)
{
    Ground();
    Rigidbody& sunk = Box({0, -0.3f, 0}, 10.0f);   // 0.8 m deep in the ground
    sunk.SetMaxDepenetrationVelocity(1.0f);
    steps(1);
    // One step at 1 m/s may lift the box by 0.02 m, with 5 mm of slack; resolving the whole 0.8 m
    // at once would fail here.
    EXPECT_LT(sunk.position().y, -0.3f + 1.0f * kStep + 0.005f);
    // At the limit, 0.8 m takes 40 steps, so 60 more leave time to settle at 0.5, half the box's
    // height.
    steps(60);
    EXPECT_NEAR(sunk.position().y, 0.5f, 0.02f) << "it still gets out";
}
