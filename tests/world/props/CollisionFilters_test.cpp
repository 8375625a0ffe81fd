// The collision filters of the world's scenes: pairs of colliders and whole layers that stop colliding once,
// from the objects, lists and layers they name.
#include <gtest/gtest.h>

#include "GameHarness.h"
#include "platform/game_object.h"
#include "platform/physics.h"
#include "platform/physics_collider.h"
#include "world/props/IgnoreAllCollidersInObject.h"
#include "world/props/IgnoreCollider.h"
#include "world/props/IgnoreLayerCollider.h"
#include "world/props/IgnoreOwnLayerCollider.h"

namespace {
int IgnoredPairs(PhysicsWorld& world, const std::vector<BoxCollider*>& a, const std::vector<BoxCollider*>& b)
{
    int count = 0;
    for (const BoxCollider* x : a) {
        for (const BoxCollider* y : b) count += world.GetIgnoreCollision(*x, *y) ? 1 : 0;
    }
    return count;
}

std::vector<BoxCollider*> Boxes(GameObject& object, int count)
{
    std::vector<BoxCollider*> boxes;
    for (int i = 0; i < count; ++i) boxes.push_back(&object.AddComponent<BoxCollider>());
    return boxes;
}
}  // namespace

// Own colliders are those of the component's object only: two own by three of the listed entry's object make
// six ignored pairs, and an inactive child's collider stays out of it.
TEST(CollisionFilters, IgnoreColliderPairsItsOwnObjectsCollidersWithTheListedObjects)
{
    GameHarness game;
    PhysicsWorld& world = AddPhysics(game.engine());
    GameObject& other = game->CreateGameObject("Fence");
    const auto external = Boxes(other, 3);
    GameObject& self = game->CreateGameObject("Gate");
    self.SetActive(false);
    const auto own = Boxes(self, 2);
    GameObject& child = game->CreateGameObject("Hinge", self.transform());
    child.SetActive(false);
    const auto childBoxes = Boxes(child, 1);
    auto& filter = self.AddComponent<IgnoreCollider>();
    filter.ignoreColliders = {external.front()};
    self.SetActive(true);
    EXPECT_EQ(IgnoredPairs(world, own, external), 6);
    EXPECT_EQ(IgnoredPairs(world, childBoxes, external), 0);
}

// Every active collider under one object against every active one under the other, from creation on.
TEST(CollisionFilters, IgnoreAllCollidersInObjectPairsEveryActiveColliderUnderBoth)
{
    GameHarness game;
    PhysicsWorld& world = AddPhysics(game.engine());
    GameObject& car = game->CreateGameObject("Car");
    const auto body = Boxes(car, 1);
    GameObject& wheel = game->CreateGameObject("Wheel", car.transform());
    const auto wheels = Boxes(wheel, 1);
    GameObject& spare = game->CreateGameObject("Spare", car.transform());
    spare.SetActive(false);
    const auto spares = Boxes(spare, 1);
    GameObject& trailer = game->CreateGameObject("Trailer");
    const auto trailers = Boxes(trailer, 2);
    GameObject& holder = game->CreateGameObject("Filter");
    holder.SetActive(false);
    auto& filter = holder.AddComponent<IgnoreAllCollidersInObject>();
    filter.myObject = &car;
    filter.targetObject = &trailer;
    holder.SetActive(true);
    EXPECT_EQ(IgnoredPairs(world, body, trailers) + IgnoredPairs(world, wheels, trailers), 4);
    EXPECT_EQ(IgnoredPairs(world, spares, trailers), 0);
    EXPECT_EQ(filter.myColliders.size(), 2u);
}

// A layer filter acts before its first frame: its layer against every layer, or against itself only.
TEST(CollisionFilters, LayerFiltersSwitchTheirLayerOffAgainstAllOrItself)
{
    GameHarness game;
    PhysicsWorld& world = AddPhysics(game.engine());
    GameObject& all = game->CreateGameObject("Ghosts");
    all.SetLayer(9);
    all.AddComponent<IgnoreLayerCollider>();
    GameObject& own = game->CreateGameObject("Debris");
    own.SetLayer(10);
    own.AddComponent<IgnoreOwnLayerCollider>();
    EXPECT_FALSE(world.GetIgnoreLayerCollision(9, 0)) << "nothing before the first frame";
    game.frames(1);
    for (int layer = 0; layer < LayerTable::kLayerCount; ++layer) EXPECT_TRUE(world.GetIgnoreLayerCollision(9, layer)) << layer;
    EXPECT_TRUE(world.GetIgnoreLayerCollision(10, 10));
    EXPECT_FALSE(world.GetIgnoreLayerCollision(10, 11));
    EXPECT_FALSE(world.GetIgnoreLayerCollision(11, 11));
}
