// A delivery truck's cargo: a hit drops it once, until it is taken back; hits from ignored layers and a truck
// leaving traffic do not drop it; the cargo leaves the bay at the truck's speed.
#include <gtest/gtest.h>

#include "GameHarness.h"
#include "frame/templates/PoolManagerLibrary.h"
#include "platform/game_object.h"
#include "platform/physics.h"
#include "platform/transform.h"
#include "world/props/PoolManager.h"
#include "world/props/PropElement.h"
#include "world/props/PropElementTrafficCargo.h"
#include "world/props/ZAV_CrashableObject_TrafficCargo.h"
#include "world/props/PropSpawnerTrafficCargo.h"
#include "world/traffic/TrafficComunicationEvents.h"
#include "world/traffic/ZAVTrafficCargoLogic.h"

namespace {
// A truck carries a cargo spawner fed from a prop pool, and collisions are handed straight to the
// truck's cargo logic. A hit from a layer outside the ignore mask raises the static hit event and
// asks the spawner for cargo; the spawner delivers only while it has none out, and taking the
// cargo back to the pool makes it ready again. The last test covers a separate event, whose
// subscribers are called until they give back their token.
constexpr int kIgnoredLayer = 9;

struct CargoScene {
    GameHarness game;
    // Physics is added to the engine before the first body is created on the next lines.
    PhysicsWorld& physics = AddPhysics(game.engine());
    GameObject& truck = game->CreateGameObject("Truck");
    Rigidbody& bay = truck.AddComponent<Rigidbody>();
    PropSpawnerTrafficCargo* spawner = nullptr;
    ZAVTrafficCargoLogic* cargo = nullptr;
    GameObject& other = game->CreateGameObject("PlayerCar");
    int hits = 0;

    CargoScene()
    {
        auto library = std::make_shared<PoolManagerLibrary>();
        library->objects = {{PropType::P_TrafficCargo_Trunk, "TestCargo", "", "", ""}};
        // Stands in for the cargo prefab. The element and its crashable part refer to each other,
        // so both links are set here.
        game->RegisterTemplate("TestCargo", [](GameObject& root) {
            auto& element = root.AddComponent<PropElementTrafficCargo>();
            element.propType = PropType::P_TrafficCargo_Trunk;
            root.AddComponent<BoxCollider>();
            // The cargo starts kinematic; a later check that it no longer is shows that the drop
            // released it to physics.
            root.AddComponent<Rigidbody>().SetIsKinematic(true);
            auto& crashable = root.AddComponent<ZAV_CrashableObject_TrafficCargo>();
            crashable.propElementTC = element;
            element.ZAV_Crashable = crashable;
        });
        GameObject& pools = game->CreateGameObject("Pools");
        // The pool object stays inactive until its library is set, because the component would
        // otherwise start without any prefabs to pool.
        pools.SetActive(false);
        pools.AddComponent<PoolManager>().prefabLibrary = library;
        pools.SetActive(true);

        truck.AddComponent<BoxCollider>();
        // Without gravity the truck does not fall, so its velocity stays what the test sets.
        bay.SetUseGravity(false);
        GameObject& spot = game->CreateGameObject("CargoSpot", truck.transform());
        spot.transform().SetLocalPosition({0, 1.5f, -1});
        spawner = &spot.AddComponent<PropSpawnerTrafficCargo>();
        spawner->propType = PropType::P_TrafficCargo_Trunk;
        spawner->cargoBay_rigidbody = bay;
        cargo = &truck.AddComponent<ZAVTrafficCargoLogic>();
        cargo->CargoObjectSpawner = {spawner};
        // A layer mask with one bit per layer: layer 9 is bit 9, the value 512.
        cargo->ignoreCollissions = 1u << kIgnoredLayer;
        ZAVTrafficCargoLogic::TraffiCargoHitted.Add(this, &CargoScene::Hit);
        game.frames(1);
    }
    // The event is static and outlives the scene. Without this removal, a hit in a later test
    // would call into a destroyed object.
    ~CargoScene() { ZAVTrafficCargoLogic::TraffiCargoHitted.Remove(this, &CargoScene::Hit); }
    void Hit(ZAVTrafficCargoLogic*) { ++hits; }
    // Builds a collision that names only the other object and passes it to the handler, so no
    // bodies have to meet.
    void HitBy(GameObject& object)
    {
        Collision collision;
        collision.gameObject = &object;
        ComponentHooks::CollisionEnter(*cargo, collision);
    }
    // Counts active elements only, so cargo lying in the pool is left out.
    int Cargos() { return static_cast<int>(game->FindObjectsOfType<PropElement>(false).size()); }
};
}  // namespace

TEST(TrafficCargo, AHitDropsTheCargoOnceUntilItIsTakenBack)
{
    CargoScene scene;
    // The speed is set before the hit, because the cargo takes it over from the bay's body as it
    // leaves.
    scene.bay.SetVelocity({0, 0, 12});
    scene.HitBy(scene.other);
    ASSERT_EQ(scene.Cargos(), 1);
    EXPECT_EQ(scene.hits, 1);
    // Asserted because the next line follows the spawner's pointer to its cargo.
    ASSERT_TRUE(scene.spawner->objectAlreadySpawned);
    Rigidbody& fallen = *scene.spawner->propObject->GetComponent<Rigidbody>();
    EXPECT_FALSE(fallen.isKinematic());
    EXPECT_NEAR(fallen.velocity().z, 12.0f, 1e-3f) << "the cargo leaves at the truck's speed";

    scene.HitBy(scene.other);
    EXPECT_EQ(scene.Cargos(), 1) << "no second load while the first lies on the road";
    // The event is raised for each hit that counts, even when no new load falls.
    EXPECT_EQ(scene.hits, 2);

    // Returning the cargo clears the spawner's flag, and that is what lets the next hit drop one
    // again.
    scene.spawner->DespawnPropElement(false);   // taken back to its pool
    EXPECT_FALSE(scene.spawner->objectAlreadySpawned);
    EXPECT_EQ(scene.Cargos(), 0);
    scene.HitBy(scene.other);
    EXPECT_EQ(scene.Cargos(), 1) << "a new load after the cargo went back";
}

TEST(TrafficCargo, IgnoredLayersAndLeavingTrafficDropNothing)
{
    CargoScene scene;
    GameObject& road = scene.game->CreateGameObject("Road");
    road.SetLayer(kIgnoredLayer);
    scene.HitBy(road);
    EXPECT_EQ(scene.Cargos(), 0);
    // An ignored layer stops the hit before the event as well, not just before the drop.
    EXPECT_EQ(scene.hits, 0);
    // Switching the truck off is how it leaves traffic. This runs without any hit, so cargo
    // appearing here would come from the switch-off itself.
    scene.truck.SetActive(false);
    EXPECT_EQ(scene.Cargos(), 0);
}

TEST(TrafficContainerEvent, ReachesEverySubscriberUntilItUnsubscribes)
{
    GameHarness game;
    GameObject& container = game->CreateGameObject("TrafficCarsContainer");
    std::vector<GameObject*> seen;
    // The returned token is the only way to unsubscribe. The callbacks hold a reference to the
    // local list, so both must be gone before the test ends.
    const auto first = TrafficComunicationEvents::Subscribe([&seen](GameObject* c) { seen.push_back(c); });
    const auto second = TrafficComunicationEvents::Subscribe([&seen](GameObject* c) { seen.push_back(c); });
    TrafficComunicationEvents::LaunchOnTrafficContainerCreated(&container);
    TrafficComunicationEvents::Unsubscribe(first);
    TrafficComunicationEvents::LaunchOnTrafficContainerCreated(&container);
    TrafficComunicationEvents::Unsubscribe(second);
    TrafficComunicationEvents::LaunchOnTrafficContainerCreated(&container);
    // Two calls from the first launch, one from the second and none from the third make three
    // entries.
    EXPECT_EQ(seen, (std::vector<GameObject*>{&container, &container, &container}));
}
