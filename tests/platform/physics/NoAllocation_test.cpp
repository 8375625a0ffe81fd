// The physics step allocates nothing once the world is set up: wheels, casts, contacts, triggers and their
// hooks reuse their buffers. (Bullet's own pools are outside this count.)
#include <atomic>

#include "PhysicsFixture.h"
#include "AllocationCounter.h"

namespace {
using AllocationCounter::counting;
using AllocationCounter::allocations;

class Listener : public Component {
public:
    int hooks = 0;

protected:
    void OnCollisionStay(const Collision&) override { ++hooks; }
    void OnTriggerStay(Collider&) override { ++hooks; }
};
}   // namespace

using NoAllocation = PhysicsFixture;

TEST_F(NoAllocation, ASteadyPhysicsStepAllocatesNothing)
{
    Ground();
    GameObject& zone = engine->CreateGameObject("Zone");
    BoxCollider& zoneBox = zone.AddComponent<BoxCollider>();
    zoneBox.SetSize({20, 4, 20});
    zoneBox.SetIsTrigger(true);
    Listener& listener = zone.AddComponent<Listener>();
    for (int i = 0; i < 3; ++i) {
        GameObject& root = engine->CreateGameObject("Cart");
        root.transform().SetPosition({static_cast<float>(i) * 4.0f, 0.6f, 0});
        root.AddComponent<BoxCollider>().SetSize({1.6f, 0.5f, 4.0f});
        root.AddComponent<Rigidbody>().SetMass(1000.0f);
        for (const Vector3& place : {Vector3(-0.75f, -0.1f, 1.3f), Vector3(0.75f, -0.1f, 1.3f),
                                     Vector3(-0.75f, -0.1f, -1.3f), Vector3(0.75f, -0.1f, -1.3f)}) {
            GameObject& object = engine->CreateGameObject("Wheel", root.transform());
            object.transform().SetLocalPosition(place);
            WheelCollider& wheel = object.AddComponent<WheelCollider>();
            wheel.radius = 0.32f;
            wheel.motorTorque = 100.0f;   // keeps the carts rolling and awake
        }
        Box({static_cast<float>(i) * 4.0f, 3.0f, 0}, 50.0f);   // a crate on its roof: contacts every step
    }
    steps(100);
    counting = true;
    int* volatile probe = new int(1);   // the count itself works
    delete probe;
    counting = false;
    ASSERT_EQ(allocations.load(), 1);
    const int hooksBefore = listener.hooks;
    allocations = 0;
    counting = true;
    for (int i = 0; i < 50; ++i) {
        world.OnPhysicsSimulate(kStep);
        world.OnPhysicsDeliver();
    }
    counting = false;
    EXPECT_EQ(allocations.load(), 0);
    EXPECT_GT(listener.hooks, hooksBefore) << "the step was not idle";
}
