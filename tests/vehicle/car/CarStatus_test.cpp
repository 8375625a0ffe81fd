/*
 * Checks that StopRigidbody brings a moving body to rest and leaves it kinematic only when asked
 * to freeze, and that a car without a body accepts the same call.
 */
#include <gtest/gtest.h>

#include "EngineHarness.h"
#include "platform/physics.h"
#include "vehicle/car/CarStatus.h"

TEST(CarStatus, StoppingFreezesOrReleasesTheBodyAtRest)
{
    EngineHarness engine;
    AddPhysics(engine.engine());
    GameObject& object = engine->CreateGameObject("Car");
    object.AddComponent<BoxCollider>();
    Rigidbody& body = object.AddComponent<Rigidbody>();
    CarStatus& car = object.AddComponent<CarStatus>();
    car.Init();
    ASSERT_EQ(car.carRigidbody.get(), &body);
    engine.frames(1, 0.02f);

    struct Case { bool freeze; bool kinematicAfter; };
    for (const Case c : {Case{true, true}, Case{false, false}, Case{false, false}, Case{true, true}}) {
        SCOPED_TRACE(c.freeze ? "freeze" : "release");
        // A freeze round leaves the body kinematic and at rest, so each round makes it dynamic and
        // moving again. Without this, the release round after it would have nothing to stop.
        body.SetIsKinematic(false);
        body.SetVelocity({3.0f, 0.0f, 1.0f});
        body.SetAngularVelocity({0.0f, 2.0f, 0.0f});
        car.StopRigidbody(c.freeze);
        EXPECT_EQ(body.isKinematic(), c.kinematicAfter);
        EXPECT_EQ(body.velocity(), Vector3::zero());
        EXPECT_EQ(body.angularVelocity(), Vector3::zero());
    }

    GameObject& bare = engine->CreateGameObject("No body");
    CarStatus& withoutBody = bare.AddComponent<CarStatus>();
    withoutBody.Init();
    withoutBody.StopRigidbody(true);   // nothing to stop
    EXPECT_FALSE(withoutBody.carRigidbody);
}
