// The airport's loose furniture as the sector scene builds it: side lights whose bases stay put, luggage trains
// that crash as one group without catching on each other or their tractor, and the turning radar dish.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "SectorRig.h"
#include "content/props/AirportProps.h"
#include "content/props/PropLibrary.h"
#include "content/setup/GameLayers.h"
#include "platform/game_object.h"
#include "platform/layers.h"
#include "platform/physics.h"
#include "platform/physics_collider.h"
#include "platform/physics_rigidbody.h"
#include "platform/scene_manager.h"
#include "world/props/ZAV_CrashableObject_AirportSideLight.h"
#include "world/props/ZAV_CrashableObject_Connected.h"
#include "world/props/ZAV_CrashableObject_ConnectedParent.h"

namespace {
struct AirportRig : SectorRig {
    AirportRig()
    {
        game->scenes().LoadScene("LA_02_SceneAIRPORT");
        game.frames(2);
    }
};

// A solid box on the player's collision layer, moving at the velocity: what releases and hits crashables.
Rigidbody& Rammer(Engine& engine, const Vector3& at, const Vector3& velocity)
{
    GameObject& car = engine.CreateGameObject("Car");
    car.SetLayer(engine.layers().NameToLayer("Player"));
    car.transform().SetPosition(at);
    car.AddComponent<BoxCollider>().SetSize({1.8f, 1.2f, 1.8f});
    Rigidbody& body = car.AddComponent<Rigidbody>();
    body.SetMass(1200.0f);
    body.SetUseGravity(false);
    body.SetVelocity(velocity);
    return body;
}
}  // namespace

// Each light's base has left the light when the scene started; knocking the light away leaves the base where
// it stood.
TEST(AirportProps, AKnockedSideLightLeavesItsBaseStanding)
{
    AirportRig rig;
    const auto lights = rig.game->FindObjectsOfType<ZAV_CrashableObject_AirportSideLight>();
    ASSERT_EQ(lights.size(), 2u * AirportProps::kSideLightsPerEdge);
    ZAV_CrashableObject_AirportSideLight& light = *lights.front();
    ASSERT_EQ(light.keepStatic.size(), 1u);
    GameObject& base = *light.keepStatic.front();
    EXPECT_EQ(base.transform().parent(), nullptr);
    const Vector3 stood = base.transform().position();
    EXPECT_LT(Vector3::Distance(stood, light.transform().position()), 0.2f);

    const Vector3 at = light.transform().position();
    Rammer(rig.game.engine(), at + Vector3(0.0f, 0.6f, -6.0f), {0.0f, 0.0f, 12.0f});
    rig.game.seconds(1.0);
    EXPECT_FALSE(light.conditionFlag_goodAsNew);
    EXPECT_GT(Vector3::Distance(light.transform().position(), at), 0.3f) << "the light was knocked away";
    EXPECT_TRUE(base.transform().position().Equals(stood)) << "its base did not move";
}

// A spawner that places a side light detaches its base before the light's own first frame asks again: the
// base still goes back under the light when the spawner returns it.
TEST(AirportProps, ASideLightsBaseReturnsUnderItWhenItsSpawnerTakesItBack)
{
    SectorRig rig;
    PropLibrary::RegisterTemplates(rig.game.engine());
    GameObject& light = *rig.game->Instantiate(PropLibrary::TemplateName(PropType::Airport_Crashable_01));
    auto& crashable = *light.GetComponent<ZAV_CrashableObject_AirportSideLight>();
    GameObject& base = *crashable.keepStatic.front();
    const Vector3 local = base.transform().localPosition();
    crashable.InitStaticParts();
    rig.game.frames(2);
    EXPECT_EQ(base.transform().parent(), nullptr);
    crashable.EndStaticParts();
    EXPECT_EQ(base.transform().parent(), &light.transform());
    EXPECT_TRUE(base.transform().localPosition().Equals(local));
}

// Running into the first cart releases the whole train, and the train counts as one crash. The carts were
// coupled without catching: each ignores the one before it, the group's layer ignores itself, the tractor ignores
// every cart, and the layer the crashed pieces fall on meets nothing.
TEST(AirportProps, RammingOneCartReleasesTheTrainAndCountsOneCrash)
{
    AirportRig rig;
    PhysicsWorld& physics = *PhysicsWorld::Of(rig.game.engine());
    GameObject& train = *rig.game->Find("LuggageTrain 0");
    const auto carts = train.GetComponentsInChildren<ZAV_CrashableObject_Connected>();
    ASSERT_EQ(carts.size(), static_cast<std::size_t>(AirportProps::kCartsPerTrain));
    for (std::size_t i = 1; i < carts.size(); ++i) {
        EXPECT_TRUE(physics.GetIgnoreCollision(*carts[i]->GetComponent<Collider>(), *carts[i - 1]->GetComponent<Collider>()));
        EXPECT_EQ(carts[i]->gameObject().layer(), GameLayers::kCrashable);
    }
    const Collider& tractor = *rig.game->Find("TowTractor 0")->GetComponent<Collider>();
    for (const ZAV_CrashableObject_Connected* cart : carts) {
        EXPECT_TRUE(physics.GetIgnoreCollision(tractor, *cart->GetComponent<Collider>()));
    }
    EXPECT_TRUE(physics.GetIgnoreLayerCollision(GameLayers::kCrashable, GameLayers::kCrashable));
    for (int layer = 0; layer < LayerTable::kLayerCount; ++layer) {
        EXPECT_TRUE(physics.GetIgnoreLayerCollision(GameLayers::kCrashableChallenge, layer)) << layer;
    }

    int crashes = 0;
    const EventKey key = EventKey::Explicit(&crashes);
    ZAV_CrashableObject_ConnectedParent::CrashableTriggered.Add(key, [&crashes](ZAV_CrashableObject_ConnectedParent*) { ++crashes; });
    const Vector3 first = carts.front()->transform().position();
    Rammer(rig.game.engine(), first + Vector3(0.0f, 0.6f, -6.0f), {0.0f, 0.0f, 12.0f});
    rig.game.seconds(1.0);
    for (const ZAV_CrashableObject_Connected* cart : carts) {
        EXPECT_FALSE(cart->conditionFlag_goodAsNew) << cart->gameObject().name();
        EXPECT_FALSE(cart->rb->isKinematic()) << cart->gameObject().name();
    }
    EXPECT_EQ(crashes, 1);
    ZAV_CrashableObject_ConnectedParent::CrashableTriggered.Remove(key);
}

TEST(AirportProps, TheRadarDishTurnsAboutItsMast)
{
    AirportRig rig;
    const Transform& head = rig.game->Find("RadarHead")->transform();
    const float before = head.localRotation().eulerAngles().y;
    rig.game.seconds(1.0);
    float turned = head.localRotation().eulerAngles().y - before;
    if (turned < 0.0f) turned += 360.0f;
    EXPECT_NEAR(turned, AirportProps::kRadarDegreesPerSecond, 3.0f);
}
