// Crash effects: bursts scaled by the toucher's speed, the pool fetch deciding whether a contact counts, and
// the car in shallow water starting its spray and trail only with all four wheels wet.
#include <gtest/gtest.h>

#include <memory>

#include "GameHarness.h"
#include "actionphase/driving/PlayerTrigger.h"
#include "platform/game_object.h"
#include "platform/mesh_renderer.h"
#include "platform/particles.h"
#include "platform/physics_collider.h"
#include "platform/physics_rigidbody.h"
#include "platform/physics_types.h"
#include "vehicle/physics/GroundMaterialManager.h"
#include "vehicle/physics/VehicleController.h"
#include "world/props/VFX_PoolManager.h"
#include "world/props/ZAV_CrashableParticles.h"
#include "world/props/ZAV_Water_VFX.h"

// 10 m/s with the defaults: 100 / 40 = 2.5, speed 4 x 2.5, size 3 x 2.5, clamped to 3 with size scaling.
TEST(CrashEffects, BurstsScaleWithTheSquaredSpeed)
{
    struct Case { float speed; bool sizeScaling; float normalized, velocity, size; };
    // The slow case shows the lower bound: 4 / 40 = 0.1 gives velocity 4 x 0.1 = 0.4 and size 3 x
    // 0.1 = 0.3, which size scaling raises to 0.5. Without size scaling the size stays at the
    // plain product, 7.5 in the first case.
    for (const Case c : {Case{10, false, 2.5f, 10.0f, 7.5f}, Case{10, true, 2.5f, 10.0f, 3.0f},
                         Case{2, true, 0.1f, 0.4f, 0.5f}}) {
        const CrashBurstScale scale = CrashBurstScale::Of({0, 0, c.speed}, 40.0f, 4.0f, c.sizeScaling, 3.0f, 0.5f);
        EXPECT_FLOAT_EQ(scale.normalizedVelocity, c.normalized);
        EXPECT_FLOAT_EQ(scale.particlesVelocity, c.velocity);
        EXPECT_FLOAT_EQ(scale.particlesSize, c.size);
    }
}

namespace {
// Builds a one-shot prop with a mesh to hide and a car to touch it. The pointers do not own
// anything: the objects belong to the harness, so they are valid only as long as game lives.
struct PropRig {
    PropRig()
    {
        GameObject& prop = game->CreateGameObject("Pallet");
        effect = &prop.AddComponent<ZAV_CrashableParticles>();
        // Must be the same type that Pool() registers, otherwise the fetch finds no systems for
        // this prop.
        effect->VFX_Type = VFX_ID::Wood_Explode_White_01;
        effect->OnlyOnce = true;
        effect->MustHideMesh = true;
        mesh = &game->CreateGameObject("PalletMesh", prop.transform()).AddComponent<MeshRenderer>();
        effect->meshesToHide.emplace_back(mesh);
        car = &game->CreateGameObject("Car");
        car->AddComponent<PlayerTrigger>();
        body = &car->AddComponent<Rigidbody>();
        body->SetUseGravity(false);
        carCollider = &car->AddComponent<BoxCollider>();
        game.frames(1);
    }
    // Kept out of the constructor so that a test can choose to run without pooled systems. No
    // frame runs between this call and the collision that uses it, so the fetch has to work from
    // the list exactly as assigned here.
    void Pool()
    {
        GameObject& host = game->CreateGameObject("Effects");
        burst = &game->CreateGameObject("Splinters", host.transform()).AddComponent<ParticleSystem>();
        host.AddComponent<VFX_PoolManager>().VFX_Pool = {{VFX_ID::Wood_Explode_White_01, {burst}}};
    }
    // The last three members are left at their defaults, so the hit says who touched the prop but
    // carries no contact points.
    Collision Hit() const { return Collision{carCollider, body, car, &car->transform(), {}, {}, {}}; }

    GameHarness game;
    ZAV_CrashableParticles* effect = nullptr;
    MeshRenderer* mesh = nullptr;
    GameObject* car = nullptr;
    Rigidbody* body = nullptr;
    BoxCollider* carCollider = nullptr;
    ParticleSystem* burst = nullptr;
};
}  // namespace

// Without pooled systems a collision neither hides the prop nor uses up its one firing; a trigger entry does both.
TEST(CrashEffects, OnlyTheTriggerPathHidesAndSpendsTheFiringWithoutSystems)
{
    PropRig rig;
    // The collision has to come first: with OnlyOnce set, a trigger entry would spend the single
    // firing and the collision could no longer show that it leaves it unspent.
    ComponentHooks::CollisionEnter(*rig.effect, rig.Hit());
    EXPECT_TRUE(rig.mesh->enabled());
    EXPECT_FALSE(rig.effect->alreadyTriggered);
    ComponentHooks::TriggerEnter(*rig.effect, *rig.carCollider);
    EXPECT_FALSE(rig.mesh->enabled());
    EXPECT_TRUE(rig.effect->alreadyTriggered);
}

TEST(CrashEffects, APooledBurstPlaysAtThePropWithTheCarsSpeed)
{
    PropRig rig;
    rig.Pool();
    rig.effect->transform().SetPosition({5, 0, 3});
    // No frame follows, so the speed must be read from the body at the moment of the collision.
    // Speed 10 gives 100 / 40 x 4 = 10 for the start speed multiplier, as in the table of the
    // first test.
    rig.body->SetVelocity({10, 0, 0});
    ComponentHooks::CollisionEnter(*rig.effect, rig.Hit());
    EXPECT_TRUE(rig.burst->isPlaying());
    EXPECT_FLOAT_EQ(rig.burst->main.startSpeedMultiplier, 10.0f);
    // The hit has no contact points, so the x of 5 can only come from the prop's own position.
    EXPECT_FLOAT_EQ(rig.burst->transform().position().x, 5.0f);
    EXPECT_TRUE(rig.effect->alreadyTriggered);
}

namespace {
struct WaterRig {
    WaterRig()
    {
        // Members with in-class initialisers are built before the constructor body runs, so water
        // already exists here although it is declared further down.
        game->CreateGameObject("Ground").AddComponent<GroundMaterialManager>().waterMaterial = water;
        GameObject& car = game->CreateGameObject("Car");
        effects = &car.AddComponent<ZAV_Water_VFX>();
        // The filter is a bit mask, not a layer number: layer 4 becomes 1 << 4 = 16.
        effects->allowedLayers = 1u << kWaterLayer;
        spray = &game->CreateGameObject("Spray", car.transform()).AddComponent<ParticleSystem>();
        trail = &game->CreateGameObject("Trail", car.transform()).AddComponent<ParticleSystem>();
        // Stopped and cleared, so that a later isPlaying() can only come from the water effect and
        // no earlier particles linger.
        for (ParticleSystem* system : {spray, trail}) system->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
        effects->water_WheelVFX.emplace_back(spray);
        effects->water_TrailVFX.emplace_back(trail);
        GameObject& lake = game->CreateGameObject("Lake");
        lake.SetLayer(kWaterLayer);
        lake.transform().SetPosition({0, -0.4f, 0});
        volume = &lake.AddComponent<BoxCollider>();
        game.frames(1);
    }
    // Raises the static event with the old material first and the new one second. The arguments do
    // not say which wheel changed, so repeated calls stand for different wheels and the component
    // can only count them.
    void Wheel(bool intoWater)
    {
        if (intoWater) Tarmic::VehicleController::NewWheelGroundMaterial.Raise(&ground, water.get());
        else Tarmic::VehicleController::NewWheelGroundMaterial.Raise(water.get(), &ground);
    }
    static constexpr int kWaterLayer = 4;
    GameHarness game;
    std::shared_ptr<PhysicMaterial> water = std::make_shared<PhysicMaterial>();
    PhysicMaterial ground;
    ZAV_Water_VFX* effects = nullptr;
    ParticleSystem* spray = nullptr;
    ParticleSystem* trail = nullptr;
    BoxCollider* volume = nullptr;
};
}  // namespace

// Two wet wheels play nothing; the fourth starts spray and trail at the water level; the first out stops them.
TEST(CrashEffects, ShallowWaterNeedsAllFourWheelsWet)
{
    WaterRig rig;
    // The volume is entered before the wheel events, because the component listens to them only
    // while it is inside.
    ComponentHooks::TriggerEnter(*rig.effects, *rig.volume);
    rig.Wheel(true);
    rig.Wheel(true);
    EXPECT_FALSE(rig.spray->isPlaying());
    rig.Wheel(true);
    rig.Wheel(true);
    EXPECT_TRUE(rig.spray->isPlaying());
    EXPECT_TRUE(rig.trail->isPlaying());
    EXPECT_FLOAT_EQ(rig.trail->transform().position().y, -0.4f);
    rig.Wheel(false);
    // Checks isEmitting() rather than isPlaying(), since a system told to stop emitting can go on
    // playing until its last particles have died.
    EXPECT_FALSE(rig.spray->isEmitting());
    EXPECT_FALSE(rig.trail->isEmitting());
    ComponentHooks::TriggerExit(*rig.effects, *rig.volume);
    rig.Wheel(true);
    // Three wheels were still wet when the car left, so zero shows both that leaving resets the
    // count and that the later wheel event is not added to it.
    EXPECT_EQ(rig.effects->numWheelsInsideWater, 0) << "no longer listening once out of the volume";
}
