// The island search walks only the world's bodies once a full pass has marked the static colliders and riding
// triggers. With the audit on, every search runs a second time the full way and any difference in an object's
// island, solver body or hit fraction, or in the islands found, is counted.
#include <functional>
#include <string>
#include <vector>

#include "PhysicsFixture.h"
#include "platform/physics/world_core.h"

namespace {

class IslandSearchTest : public PhysicsFixture {
protected:
    // The cast is unchecked, so it holds only while the fixture's world really steps a
    // SteppedWorld. As a member initializer it runs after the PhysicsFixture base is built, which
    // is what makes world usable here.
    physics_detail::SteppedWorld& stepped = static_cast<physics_detail::SteppedWorld&>(world.core().dynamics());

    void SetUp() override { stepped.islandAudit.enabled = true; }

    BoxCollider& Wall(const Vector3& at)
    {
        // No Rigidbody is added, so the box counts as a static collider. At a height of 1.5 its 3
        // m reach from y = 0 to y = 3.
        GameObject& object = engine->CreateGameObject("Wall");
        object.transform().SetPosition(at);
        BoxCollider& box = object.AddComponent<BoxCollider>();
        box.SetSize({1, 3, 6});
        return box;
    }

    // A trigger riding on the body, on a child of its own.
    void Sensor(Rigidbody& body)
    {
        GameObject& sensor = engine->CreateGameObject("Sensor", body.transform());
        SphereCollider& sphere = sensor.AddComponent<SphereCollider>();
        sphere.SetRadius(2.0f);
        sphere.SetIsTrigger(true);
    }
};

TEST_F(IslandSearchTest, ShortSearchesFindWhatFullOnesFindThroughEveryChangeOfTheWorld)
{
    Ground();
    Wall({6, 1.5f, 0});
    // Kept by reference because a later change destroys this wall.
    BoxCollider& farWall = Wall({-6, 1.5f, 0});
    Rigidbody& bottom = Box({0, 0.5f, 0}, 2.0f);
    Rigidbody& top = Box({0, 1.6f, 0}, 1.0f);
    Rigidbody& ball = Ball({3, 0.5f, 0});
    Rigidbody& tug = Box({0, 0.5f, 5}, 50.0f, {1.5f, 1, 2.5f}, "Tug");
    Rigidbody& cart = Box({0, 0.5f, 2}, 20.0f, {1.2f, 0.8f, 2}, "Cart");
    HingeJoint& hinge = cart.gameObject().AddComponent<HingeJoint>();
    // The pivot lies at z = 2 + 1.8 = 3.8, which is 1.2 behind the tug's centre at z = 5.
    hinge.SetAnchor({0, 0, 1.8f});
    hinge.SetAxis({0, 1, 0});
    hinge.SetConnectedBody(&tug);
    Rigidbody& glider = Box({-3, 0.5f, -4}, 1.0f, {1, 1, 1}, "Glider");
    glider.SetIsKinematic(true);
    Sensor(bottom);
    Sensor(glider);
    steps(5);

    // The changes run in order on one world and build on each other: the ball is pushed before it
    // is destroyed, and top turns dynamic again before it is woken. No entry may use farWall or
    // ball after the one that destroys it.
    const std::vector<std::pair<std::string, std::function<void()>>> changes = {
        {"idle steps: the stack falls asleep", [] {}},
        {"a push wakes the ball into the stack", [&] { ball.AddForce({-300, 0, 0}); }},
        {"a static joins", [&] { Wall({0, 1.5f, -8}); }},
        {"a static leaves, the last object taking its place", [&] { engine->Destroy(farWall.gameObject()); }},
        {"a body joins on top", [&] { Box({0, 3.0f, 0}, 1.0f); }},
        {"a body leaves from the middle of the list", [&] { engine->Destroy(ball.gameObject()); }},
        {"the glider moves and pushes", [&] { glider.MovePosition({-1, 0.5f, -1}); }},
        {"a dynamic body turns kinematic", [&] { top.SetIsKinematic(true); }},
        {"and back", [&] { top.SetIsKinematic(false); }},
        {"a body gains a riding trigger", [&] { Sensor(tug); }},
        {"a body is switched off", [&] { cart.gameObject().SetActive(false); }},
        {"and on", [&] { cart.gameObject().SetActive(true); }},
        {"a sleeping body is put to sleep and woken", [&] {
             bottom.Sleep();
             top.WakeUp();
         }},
        {"a body is teleported", [&] { tug.transform().SetPosition({4, 0.5f, 6}); }},
    };
    for (const auto& [name, change] : changes) {
        // Read before the change, so that the difference covers only this entry's steps.
        const std::uint64_t before = stepped.islands.shortSearches;
        change();
        steps(30);
        // The mismatch count is not reset between entries, so after a first failure the later
        // names fail too; the first one reported is the change to look at.
        EXPECT_EQ(stepped.islandAudit.mismatches, 0u) << name;
        // Without this check the test would also pass if every search fell back to the full way,
        // as the audit would then compare equal passes.
        EXPECT_GT(stepped.islands.shortSearches, before) << name << ": the searches all took the full passes";
    }
}

TEST_F(IslandSearchTest, TheAuditSeesAStaticColliderMarkedByHand)
{
    Ground();
    Box({0, 0.5f, 0});
    steps(3);
    ASSERT_EQ(stepped.islandAudit.mismatches, 0u);
    btCollisionObjectArray& objects = stepped.getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) {
        // A short search walks only the bodies and leaves this value in place, while the audit's
        // full pass marks the static collider anew, so the two results differ.
        if (objects[i]->isStaticObject()) objects[i]->setCompanionId(-1);
    }
    steps(1);
    // The count was 0 before the edit, so this one mismatch comes from the changed mark.
    EXPECT_EQ(stepped.islandAudit.mismatches, 1u);
}

}   // namespace
