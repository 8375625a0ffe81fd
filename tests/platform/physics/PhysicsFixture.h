// A headless engine with a physics world, stepped one physics step per frame, and builders for the few
// objects physics tests need.
#pragma once

#include <gtest/gtest.h>

#include "EngineHarness.h"
#include "platform/physics.h"

// Derive a test class from this, or alias it, and every TEST_F gets its own engine and physics
// world, so bodies left behind by one test cannot disturb the next.
class PhysicsFixture : public ::testing::Test {
protected:
    static constexpr float kStep = 0.02f;

    EngineHarness engine;
    // Has to stay declared below engine: members are initialised in declaration order, and this
    // initialiser already uses the harness.
    PhysicsWorld& world = AddPhysics(engine.engine());

    void steps(int count) { engine.frames(count, kStep); }

    // A static box whose top face is at y = top.
    BoxCollider& Ground(float top = 0.0f, Vector3 size = {200.0f, 1.0f, 200.0f}, Vector3 at = {})
    {
        GameObject& object = engine->CreateGameObject("Ground");
        // The object sits at the box's centre, half a height under the top: top 0 with size.y 1
        // gives y = -0.5. Only at.x and at.z are used; the height comes from top.
        object.transform().SetPosition({at.x, top - size.y * 0.5f, at.z});
        BoxCollider& box = object.AddComponent<BoxCollider>();
        box.SetSize(size);
        return box;
    }

    Rigidbody& Box(const Vector3& position, float mass = 1.0f, Vector3 size = {1, 1, 1}, std::string name = "Box")
    {
        GameObject& object = engine->CreateGameObject(std::move(name));
        object.transform().SetPosition(position);
        object.AddComponent<BoxCollider>().SetSize(size);
        Rigidbody& body = object.AddComponent<Rigidbody>();
        body.SetMass(mass);
        return body;
    }

    Rigidbody& Ball(const Vector3& position, float radius = 0.5f, float mass = 1.0f)
    {
        GameObject& object = engine->CreateGameObject("Ball");
        object.transform().SetPosition(position);
        object.AddComponent<SphereCollider>().SetRadius(radius);
        Rigidbody& body = object.AddComponent<Rigidbody>();
        body.SetMass(mass);
        return body;
    }
};

// Compares axis by axis, so the tolerance bounds each component, not the distance.
inline void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-3f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance) << "x of " << actual.ToString(4);
    EXPECT_NEAR(actual.y, expected.y, tolerance) << "y of " << actual.ToString(4);
    EXPECT_NEAR(actual.z, expected.z, tolerance) << "z of " << actual.ToString(4);
}
