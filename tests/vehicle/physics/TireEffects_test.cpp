/*
 * Checks how a ground material is found and how marks, smoke, debris and particles follow from it.
 * The table is tested alone; the car tests change the surface, the mark mode or the car's velocity
 * and then read the wheels and effects after some steps. The debris and emitter tests call those
 * components directly with chosen numbers. Smoke and debris are lent to a car, so ending the loan
 * must leave them without a parent.
 */
#include <memory>

#include "TrackFixture.h"
#include "vehicle/physics/GroundMaterialManager.h"
#include "platform/particles.h"
#include "vehicle/physics/TireMarksRenderer.h"
#include "vehicle/physics/TireParticleEmitter.h"
#include "vehicle/physics/VehicleRandom.h"
#include "vehicle/physics/ZAV_TireAdditionalVFX.h"
#include "vehicle/physics/ZAV_TireSmoke.h"

TEST(GroundMaterialManagerTest, LooksUpByMaterialAndFallsBackToTheDefault)
{
    EngineHarness engine;
    GroundMaterialManager& manager = engine.Spawn<GroundMaterialManager>();
    EXPECT_EQ(GroundMaterialManager::Instance, &manager);
    auto mud = std::make_shared<PhysicMaterial>("Mud");
    auto rock = std::make_shared<PhysicMaterial>("Rock");
    auto onMud = std::make_shared<GroundMaterial>();
    onMud->physicMaterial = mud;
    auto bare = std::make_shared<GroundMaterial>();   // for colliders without a material
    auto fallback = std::make_shared<GroundMaterial>();
    EXPECT_EQ(manager.GetGroundMaterial(mud.get()), nullptr) << "empty table, no default";
    // A lookup with null matches the entry that has no physic material and doesn't go to the
    // default. Rock is in no entry, so it gives null until a default is set.
    manager.groundMaterials = {onMud, bare};
    EXPECT_EQ(manager.GetGroundMaterial(mud.get()), onMud);
    EXPECT_EQ(manager.GetGroundMaterial(nullptr), bare);
    EXPECT_EQ(manager.GetGroundMaterial(rock.get()), nullptr);
    manager.defaultGroundMaterial = fallback;
    EXPECT_EQ(manager.GetGroundMaterial(rock.get()), fallback);

    GroundMaterialManager& second = engine.Spawn<GroundMaterialManager>();
    // Runs a frame so that the removal of the second manager can take effect before the check.
    engine.frames(1);
    EXPECT_EQ(GroundMaterialManager::Instance, &manager) << "one per scene: the second removes itself";
    (void)second;
}

using TireEffectsTest = TrackFixture;

TEST_F(TireEffectsTest, AMaterialMissingFromTheTableUsesTheDefaultGrip)
{
    Car car = SettledCar();
    GroundMaterialManager* manager = GroundMaterialManager::Instance;
    ASSERT_TRUE(manager);
    // With a default in place an unlisted material would still resolve to it, and the wheels would
    // never be without a surface.
    manager->defaultGroundMaterial = nullptr;
    auto unknown = std::make_shared<PhysicMaterial>("Unknown");
    for (BoxCollider* tile : engine->FindObjectsOfType<BoxCollider>()) {
        if (tile->gameObject().name() == "Asphalt") tile->SetSharedMaterial(unknown);
    }
    // The wheels take up the new tile material only when the physics steps.
    steps(2);
    for (const auto& wd : car.controller->wheelData()) EXPECT_EQ(wd.groundMaterial, nullptr);
    EXPECT_EQ(car.root->GetComponent<VehicleTireEffects>()->_zav_TireSmokeRef->_vehicleController, nullptr)
        << "no surface, no smoke";
    car.body->SetVelocity({0, 0, 10});
    car.controller->brakeInput = 1.0f;
    // Stopping from 10 m/s within 3 s takes more than 3 m/s² on average, so rolling drag alone is
    // unlikely to pass for grip.
    seconds(3.0f);
    EXPECT_LT(std::abs(car.controller->speed()), 0.1f) << "still stops on the default grip";
}

TEST_F(TireEffectsTest, DebrisSitsHalfATireWidthOutsideALeftWheelAndAFullWidthOutsideARightOne)
{
    Car car = SettledCar();
    GameObject& holder = engine->CreateGameObject("Debris");
    ZAV_TireAdditionalVFX& debris = holder.AddComponent<ZAV_TireAdditionalVFX>();
    debris.WheelPositionOffset = Vector3(0.1f, -0.2f, 0.3f);
    // One system for each wheel, in the wheels' order: 0 is front left, 1 is front right.
    for (int i = 0; i < 4; ++i) {
        GameObject& system = engine->CreateGameObject("System", holder.transform());
        debris.AdditionalWheelVFX.emplace_back(&system.AddComponent<ParticleSystem>());
    }
    const float width = 0.2f;
    debris.Initialize_TireAdditionalVFX(*car.controller, width);
    const Vector3 left = debris.AdditionalWheelVFX[0]->transform().localPosition();    // front left
    const Vector3 right = debris.AdditionalWheelVFX[1]->transform().localPosition();   // front right
    // The sideways offset is mirrored for the left: -0.1 - 0.5 * 0.2 = -0.2, against 0.1 + 0.2 =
    // 0.3 on the right. Height and forward offset keep their sign.
    EXPECT_NEAR(left.x, -0.1f - 0.5f * width, 1e-5f);
    EXPECT_NEAR(right.x, 0.1f + width, 1e-5f);
    EXPECT_NEAR(left.y, -0.2f, 1e-5f);
    EXPECT_NEAR(right.z, 0.3f, 1e-5f);
    EXPECT_TRUE(debris.AdditionalWheelVFX[0]->isPlaying());
    debris.Deinitialize_TireAdditionalVFX();
    EXPECT_EQ(debris.AdditionalWheelVFX[0]->transform().parent(), nullptr);
    EXPECT_FALSE(debris.AdditionalWheelVFX[0]->isPlaying());
}

TEST_F(TireEffectsTest, APressureAndSkidEmitterGivesNoParticlesAndAVelocityOneDoes)
{
    GameObject& object = engine->CreateGameObject("Emitter");
    ParticleSystem& data = object.AddComponent<ParticleSystem>();
    // Stops the system from emitting by itself, so the particle count reflects only the
    // EmitParticle calls.
    data.emission.rateOverTime = 0.0f;
    TireParticleEmitter& emitter = object.AddComponent<TireParticleEmitter>();
    // Time has to be past 0.35 s, or the last emission time passed below would be negative.
    steps(50);   // a second of game time
    emitter.mode = TireParticleEmitter::Mode::PressureAndSkid;
    EXPECT_FLOAT_EQ(emitter.EmitParticle({}, {0, 0, 10}, {}, 1.0f, 1.0f, 0.5f), -1.0f);
    EXPECT_EQ(data.particleCount(), 0);
    emitter.mode = TireParticleEmitter::Mode::PressureAndVelocity;
    // A fixed seed makes the random spread the same on each run.
    VehicleRandom::Seed(7);
    const float now = static_cast<float>(engine->time().time());
    // The last argument is the time of the previous emission. 0.35 s at 10 per second is 3.5, cut
    // to 3 particles, and the returned time is simply now, so the remaining half isn't carried
    // over.
    const float next = emitter.EmitParticle({1, 0, 0}, {0, 0, 8}, {0, 0, 0}, 1.0f, 1.0f, now - 0.35f);
    EXPECT_EQ(data.particleCount(), 3) << "0.35 s at 10 per second";
    EXPECT_FLOAT_EQ(next, now);
    // Lifetime grows with speed between 1 and 15: at 8 it is 7 / 14, half of maxLifetime. The
    // random spread of 40 percent either way then gives 0.3 to 0.7 of maxLifetime.
    const float lifetime = emitter.maxLifetime * (8.0f - 1.0f) / (15.0f - 1.0f);
    for (const Particle& particle : data.liveParticles()) {
        EXPECT_GE(particle.startLifetime, lifetime * 0.6f - 1e-4f);
        EXPECT_LE(particle.startLifetime, lifetime * 1.4f + 1e-4f);
        EXPECT_NEAR(particle.velocity.z, 8.0f * 0.9f, 1e-4f);
        EXPECT_EQ(particle.startColor, (Color32{255, 255, 255, 255}));
        EXPECT_LT(particle.randomSeed, 20000u);
    }
    // No time has passed since the last emission, so the same time comes back unchanged.
    EXPECT_FLOAT_EQ(emitter.EmitParticle({}, {0, 0, 8}, {}, 1.0f, 1.0f, now), now) << "too soon: nothing";
    EXPECT_EQ(TireParticleEmitter::PickColor({0.5f, 0.5f, 0.5f, 1.0f}, {}, false).r, 128u) << "127.5 rounds to even";
}

TEST_F(TireEffectsTest, AWheelOnAMovingBodyLeavesNoMarkAndClosesItsChain)
{
    TireMarksRenderer* marks = GroundMaterialManager::Instance->groundMaterials[0]->marksRenderer.get();
    // With marks laid regardless of slip, a missing mark on the roof can't be explained by the
    // wheels merely not sliding.
    marks->mode = TireMarksRenderer::Mode::AlwaysLeaveMark;
    Car onGround = SettledCar(TestTrack::kStart + Vector3(-30, 0, 0));
    seconds(0.5f);
    // Shows that marks do appear on fixed ground, and serves as the baseline that must not grow on
    // the roof.
    const int laid = marks->m_markCount;
    EXPECT_GT(laid, 0);
    RemoveCar(onGround);

    GameObject& roof = engine->CreateGameObject("Other Car");
    roof.transform().SetPosition({30, 0.5f, -1100});
    // One metre high and centred at 0.5, the box has its top at 1.0, where the second car is
    // placed.
    roof.AddComponent<BoxCollider>().SetSize({6, 1, 8});
    // The same material as the track, so that what sets the roof apart is the rigidbody added
    // next.
    roof.GetComponent<Collider>()->SetSharedMaterial(world.SharedMaterial("Asphalt"));
    roof.AddComponent<Rigidbody>().SetMass(5000.0f);
    Car onRoof = SpawnCar({30, 1.0f, -1100});
    seconds(1.5f);
    EXPECT_EQ(marks->m_markCount, laid);
    // An index of -1 means there is no earlier mark to continue from, so a later mark can't be
    // joined to one laid before.
    for (const auto& fx : onRoof.root->GetComponent<VehicleTireEffects>()->m_fxData) EXPECT_EQ(fx.lastMarksIndex, -1);
}

TEST_F(TireEffectsTest, SlidingOnAsphaltPuffsTireSmoke)
{
    Car car = SettledCar();
    ZAV_TireSmoke* smoke = GroundMaterialManager::Instance->groundMaterials[0]->tireSmokeEmitter.get();
    ASSERT_EQ(smoke->_vehicleController, car.controller);
    EXPECT_EQ(smoke->transform().parent(), &car.root->transform()) << "rides with the car";
    // The car faces along z, so a velocity along x drags the tyres sideways instead of rolling
    // them.
    car.body->SetVelocity({12, 0, 0});   // sideways
    seconds(0.6f);
    EXPECT_GT(smoke->particles->particleCount(), 0);
    // Ends the loan by hand; the smoke must let go of the car, or it would remain its child.
    smoke->Deinitialize_TireSmoke();
    EXPECT_EQ(smoke->transform().parent(), nullptr);
}
