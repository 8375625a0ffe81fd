/*
 * Checks Transform through the public interface of a real engine, with every test building its own
 * EngineHarness so that no objects carry over. The pose tests use small hierarchies with
 * hand-worked numbers. The two tests of kept world values first read a value, then change
 * something in the chain and compare the next read with one worked out by the helpers below. The
 * remaining tests cover what reparenting preserves, sibling order, path look-up and the disabling
 * that an inactive parent brings.
 */
#include <functional>
#include <utility>
#include <vector>
#include <gtest/gtest.h>

#include "EngineHarness.h"

namespace {
// Compares each axis on its own with an absolute tolerance, since values that pass through Euler
// angles and inverse transforms pick up float rounding.
void ExpectNear(const Vector3& actual, const Vector3& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// Recurses to the root and multiplies on the way back, giving (top * middle) * item. It never
// calls rotation(), so a stale kept value cannot leak into the expectation. The grouping matters
// because float products are not associative and the caller compares exactly.
Quaternion RotationWorkedOutAfresh(const Transform& transform)
{
    const Transform* parent = transform.parent();
    return parent ? RotationWorkedOutAfresh(*parent) * transform.localRotation() : transform.localRotation();
}
// Only the last step is taken here: the parent's TransformPoint supplies everything above it. A
// root's local position is already its world position.
Vector3 PositionWorkedOutAfresh(const Transform& transform)
{
    const Transform* parent = transform.parent();
    return parent ? parent->TransformPoint(transform.localPosition()) : transform.localPosition();
}
}  // namespace

TEST(Transform, WorldValuesFollowTheParentChain)
{
    EngineHarness engine;
    GameObject& parent = engine->CreateGameObject("Parent");
    GameObject& child = engine->CreateGameObject("Child", parent.transform());
    parent.transform().SetPosition({10, 0, 0});
    parent.transform().SetRotation(Quaternion::Euler(0, 90, 0));
    parent.transform().SetLocalScale({2, 2, 2});
    // The offset is scaled, then turned, then moved: (0, 0, 1) doubles to (0, 0, 2), turns to (2,
    // 0, 0) and lands at x = 10 + 2 = 12.
    child.transform().SetLocalPosition({0, 0, 1});
    ExpectNear(child.transform().position(), {12, 0, 0});   // forward of a parent turned 90° is +x
    ExpectNear(child.transform().forward(), {1, 0, 0});
    ExpectNear(child.transform().lossyScale(), {2, 2, 2});
    ExpectNear(child.transform().InverseTransformPoint({12, 0, 0}), {0, 0, 0});
    ExpectNear(parent.transform().InverseTransformPoint(child.transform().position()), {0, 0, 1});
    ExpectNear(child.transform().localToWorldMatrix().MultiplyPoint({0, 0, 0}), {12, 0, 0});

    // Setting a world position has to solve for the local one: the offset from the parent is (0,
    // 5, 0), the turn about y leaves it alone, and the scale of 2 halves it to 2.5.
    child.transform().SetPosition({10, 5, 0});
    ExpectNear(child.transform().localPosition(), {0, 2.5f, 0});
}

// The world rotation is kept once worked out; every change above or on a transform must be seen by the next read,
// which gives exactly the product of the local rotations up the chain.
TEST(Transform, AKeptWorldRotationFollowsEveryChangeUpTheChain)
{
    EngineHarness engine;
    GameObject& top = engine->CreateGameObject("Top");
    GameObject& middle = engine->CreateGameObject("Middle", top.transform());
    GameObject& item = engine->CreateGameObject("Item", middle.transform());
    GameObject& other = engine->CreateGameObject("Other");
    // Other needs a rotation of its own, or moving middle beneath it would not show whether the
    // new parent's rotation is taken up.
    other.transform().SetRotation(Quaternion::Euler(0, 0, 30));
    top.transform().SetRotation(Quaternion::Euler(10, 20, 0));
    middle.transform().SetLocalRotation(Quaternion::Euler(0, 45, 5));
    item.transform().SetLocalRotation(Quaternion::Euler(15, 0, 0));

    // The steps run in order on the same objects and build on each other: middle can only move
    // back because the step before put it under other. The text is what a failure reports.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"top turned", [&] { top.transform().SetRotation(Quaternion::Euler(0, 70, 0)); }},
        {"top's euler angles", [&] { top.transform().SetLocalEulerAngles({5, 0, 40}); }},
        {"middle rotated about itself", [&] { middle.transform().Rotate({0, 12, 0}, true); }},
        {"middle rotated in the world", [&] { middle.transform().Rotate({3, 0, 0}, false); }},
        {"item's own rotation", [&] { item.transform().SetLocalRotation(Quaternion::Euler(0, 0, 80)); }},
        {"item looks at a point", [&] { item.transform().LookAt({4, 2, 9}, Vector3::up()); }},
        {"middle moved to another parent, local values kept",
         [&] { middle.transform().SetParent(&other.transform(), false); }},
        {"middle moved back, world pose kept", [&] { middle.transform().SetParent(&top.transform(), true); }},
        {"item moved to the root", [&] { item.transform().SetParent(nullptr, false); }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        (void)item.transform().rotation();
        (void)middle.transform().forward();
        // The reads just before fill the kept rotations of the item and of middle, so the change
        // has to displace them. Without a prior read, a missed update could go unnoticed.
        change();
        const Quaternion expected = RotationWorkedOutAfresh(item.transform());
        const Quaternion actual = item.transform().rotation();
        // Exact equality, component by component, so even the negated quaternion, which is the
        // same rotation, would fail.
        EXPECT_EQ(actual.x, expected.x);
        EXPECT_EQ(actual.y, expected.y);
        EXPECT_EQ(actual.z, expected.z);
        EXPECT_EQ(actual.w, expected.w);
    }
}

// A kept world position is read again after a change anywhere above it, however far up, and after a move of its
// own or of a branch it is on to another parent.
TEST(Transform, AKeptWorldPositionFollowsEveryChangeUpTheChain)
{
    EngineHarness engine;
    GameObject& top = engine->CreateGameObject("Top");
    GameObject& middle = engine->CreateGameObject("Middle", top.transform());
    GameObject& item = engine->CreateGameObject("Item", middle.transform());
    // The leaf puts three levels between the top and the deepest object, so a change must reach
    // further than direct children.
    GameObject& leaf = engine->CreateGameObject("Leaf", item.transform());
    GameObject& other = engine->CreateGameObject("Other");
    other.transform().SetPosition({-3, 1, 7});
    top.transform().SetPosition({10, 2, -4});
    top.transform().SetRotation(Quaternion::Euler(10, 20, 0));
    middle.transform().SetLocalPosition({0.5f, 1.25f, 3});
    item.transform().SetLocalPosition({0.3f, 0, -1.7f});
    leaf.transform().SetLocalPosition({1, 1, 1});

    // Order matters here too. Other moves while middle hangs under it, and top moves after the
    // item has left for the root, when middle must follow but the item and leaf must stay. The
    // item then joins other before other turns.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"top moved", [&] { top.transform().SetPosition({1, 9, 3}); }},
        {"top turned", [&] { top.transform().SetRotation(Quaternion::Euler(0, 70, 0)); }},
        {"top scaled", [&] { top.transform().SetLocalScale({2, 0.5f, 1.5f}); }},
        {"middle moved locally", [&] { middle.transform().SetLocalPosition({4, 0, 0}); }},
        {"middle rotated about itself", [&] { middle.transform().Rotate({0, 12, 0}, true); }},
        {"middle's euler angles", [&] { middle.transform().SetLocalEulerAngles({5, 0, 40}); }},
        {"item moved in the world", [&] { item.transform().SetPosition({2, 2, 2}); }},
        {"middle moved to another parent, local values kept",
         [&] { middle.transform().SetParent(&other.transform(), false); }},
        {"other moved", [&] { other.transform().SetPosition({0, -5, 0}); }},
        {"middle moved back, world pose kept", [&] { middle.transform().SetParent(&top.transform(), true); }},
        {"item moved to the root", [&] { item.transform().SetParent(nullptr, false); }},
        {"top moved with item gone", [&] { top.transform().SetPosition({6, 6, 6}); }},
        {"item under other", [&] { item.transform().SetParent(&other.transform(), false); }},
        {"other turned", [&] { other.transform().SetRotation(Quaternion::Euler(30, 0, 10)); }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        (void)leaf.transform().position();
        change();
        // Checking all three levels shows where an update stopped, and the reads also leave kept
        // positions for the next step to displace.
        for (const GameObject* object : {&middle, &item, &leaf}) {
            const Vector3 expected = PositionWorkedOutAfresh(object->transform());
            const Vector3 actual = object->transform().position();
            EXPECT_TRUE(actual.x == expected.x && actual.y == expected.y && actual.z == expected.z) << object->name();
        }
    }
}

TEST(Transform, ReparentKeepsTheWorldPoseOrTheLocalValues)
{
    EngineHarness engine;
    GameObject& a = engine->CreateGameObject("A");
    GameObject& b = engine->CreateGameObject("B");
    GameObject& item = engine->CreateGameObject("Item");
    a.transform().SetPosition({5, 0, 0});
    item.transform().SetPosition({1, 1, 1});

    // With the second argument left out the world pose is kept, so the local position becomes (1 -
    // 5, 1, 1) = (-4, 1, 1).
    item.transform().SetParent(&a.transform());
    ExpectNear(item.transform().position(), {1, 1, 1});
    ExpectNear(item.transform().localPosition(), {-4, 1, 1});

    item.transform().SetParent(&b.transform(), false);
    ExpectNear(item.transform().localPosition(), {-4, 1, 1});

    // B was never moved, so the item's world position under it equals its local one, and detaching
    // with the pose kept leaves (-4, 1, 1).
    item.transform().SetParent(nullptr);
    EXPECT_EQ(item.transform().parent(), nullptr);
    ExpectNear(item.transform().position(), {-4, 1, 1});
    // A detached object joins the end of the scene's root list, after A and B.
    EXPECT_EQ(engine->scenes().GetRootGameObjects(engine->scenes().GetActiveScene()).back(), &item);

    a.transform().SetParent(&a.transform());   // refused: a cycle
    EXPECT_EQ(a.transform().parent(), nullptr);
}

TEST(Transform, SiblingIndexAndFind)
{
    EngineHarness engine;
    GameObject& root = engine->CreateGameObject("Root");
    GameObject& first = engine->CreateGameObject("First", root.transform());
    GameObject& second = engine->CreateGameObject("Second", root.transform());
    engine->CreateGameObject("Leaf", second.transform());
    EXPECT_EQ(second.transform().GetSiblingIndex(), 1);
    // Second takes index 0 and pushes First from 0 to 1.
    second.transform().SetAsFirstSibling();
    EXPECT_EQ(root.transform().GetChild(0), &second.transform());
    EXPECT_EQ(first.transform().GetSiblingIndex(), 1);
    first.transform().SetSiblingIndex(99);   // clamps to the last place
    EXPECT_EQ(first.transform().GetSiblingIndex(), 1);
    // An assertion that stops the test, because the next line dereferences the result.
    ASSERT_NE(root.transform().Find("Second/Leaf"), nullptr);
    EXPECT_EQ(root.transform().Find("Second/Leaf")->gameObject().name(), "Leaf");
    EXPECT_EQ(root.transform().Find("Leaf"), nullptr);   // direct children only
}

TEST(Transform, ParentingUnderAnInactiveObjectDeactivates)
{
    EngineHarness engine;
    struct Watch : Component {
        int disables = 0;
        void OnDisable() override { ++disables; }
    };
    GameObject& hidden = engine->CreateGameObject("Hidden");
    // Hidden is switched off before the watched object joins it, so the parenting alone must cause
    // the disable.
    hidden.SetActive(false);
    Watch& watch = engine.Spawn<Watch>();
    watch.transform().SetParent(&hidden.transform());
    // Exactly one call: the move must notify the component and must not do so twice.
    EXPECT_EQ(watch.disables, 1);
    EXPECT_FALSE(watch.gameObject().activeInHierarchy());
}
