// The physics step allocates nothing once the world is set up: wheels, casts, contacts, triggers and their
// hooks reuse their buffers. (Bullet's own pools are outside this count.)
#include <atomic>
#include <cstdlib>
#include <new>

#include "PhysicsFixture.h"

namespace {
std::atomic<bool> counting{false};
std::atomic<int> allocations{0};

class Listener : public Component {
public:
    int hooks = 0;

protected:
    void OnCollisionStay(const Collision&) override { ++hooks; }
    void OnTriggerStay(Collider&) override { ++hooks; }
};
}   // namespace

// The replacements pair malloc with free themselves; GCC cannot see that and warns at every inlined pair.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size)
{
    if (counting) ++allocations;
    if (void* memory = std::malloc(size ? size : 1)) return memory;
    throw std::bad_alloc();
}
// The library's temporary buffers (stable_sort) come from the nothrow form: it must pair with the same free.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    if (counting) ++allocations;
    return std::malloc(size ? size : 1);
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
#pragma GCC diagnostic pop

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
