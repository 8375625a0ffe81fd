// What the prop library's plants and props do when the player's car drives into them: leaves from the scene's
// vegetation pool and on the car itself, and speed-scaled bursts from props without an effect slot.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "SectorRig.h"
#include "content/props/PropLibrary.h"
#include "platform/game_object.h"
#include "platform/particles.h"
#include "platform/physics_collider.h"
#include "platform/physics_rigidbody.h"
#include "platform/scene_manager.h"
#include "world/props/VFX_PoolManager.h"
#include "world/props/ZAV_CrashableParticles.h"
#include "world/props/ZAV_CrashableVegetation.h"
#include "world/props/ZAV_Crashable_PlayerCar_VFX.h"

namespace {
// The catalogue's drivable car, floating (no gravity) at the height of its wheels and moving at the velocity.
GameObject& DrivingCar(Engine& engine, const Vector3& at, const Vector3& velocity)
{
    GameObject& car = *engine.Instantiate("Car_003_Drive");
    car.transform().SetPosition(at);
    Rigidbody& body = *car.GetComponent<Rigidbody>();
    body.SetUseGravity(false);
    body.SetVelocity(velocity);
    return car;
}

// Frames until the car has passed the origin (at most 2 s): whether each system played meanwhile.
std::vector<bool> PlayedWhilePassing(EngineHarness& game, const GameObject& car, std::vector<const ParticleSystem*> systems)
{
    std::vector<bool> played(systems.size(), false);
    for (int frame = 0; frame < 120 && car.transform().position().z < 4.0f; ++frame) {
        game.frames(1);
        for (std::size_t i = 0; i < systems.size(); ++i) played[i] = played[i] || systems[i]->isPlaying();
    }
    return played;
}

const PlayerCar_VFX* CarEntry(const GameObject& car, CrashableParticleVfxType type)
{
    const auto* leaves = car.GetComponentInChildren<ZAV_Crashable_PlayerCar_VFX>(true);
    if (!leaves) return nullptr;
    const auto found = std::find_if(leaves->car_Crashable_VFX.begin(), leaves->car_Crashable_VFX.end(),
                                    [type](const PlayerCar_VFX& entry) { return entry.VFX_Type == type; });
    return found == leaves->car_Crashable_VFX.end() ? nullptr : &*found;
}
}  // namespace

// Every plant kind throws leaves of its own that the scene's vegetation pool holds and the driven car answers.
TEST(PropEffects, EveryPlantKindHasLeavesThePoolAndTheCarBothHold)
{
    SectorRig rig;
    Engine& engine = rig.game.engine();
    rig.game->scenes().LoadScene("LV_02Game");
    PropLibrary::BuildPools(engine);
    GameObject& car = *engine.Instantiate("Car_003_Drive");
    const VFX_PoolManager& pool = *VFX_PoolManager::instance();
    int plants = 0;
    for (const PropType type : PropLibrary::Kinds()) {
        GameObject* prop = engine.Instantiate(PropLibrary::TemplateName(type));
        ASSERT_NE(prop, nullptr);
        const auto* plant = prop->GetComponent<ZAV_CrashableVegetation>();
        if (!plant) continue;
        ++plants;
        const std::string name(EnumName(type).value_or("?"));
        ASSERT_NE(plant->playerCarCrashableParticleType, CrashableParticleVfxType::none) << name;
        const ParticleSystemArray* systems = pool.GetVegetationVFX(plant->playerCarCrashableParticleType);
        ASSERT_NE(systems, nullptr) << name;
        EXPECT_FALSE(systems->empty()) << name;
        const PlayerCar_VFX* entry = CarEntry(car, plant->playerCarCrashableParticleType);
        ASSERT_NE(entry, nullptr) << name;
        EXPECT_FALSE(entry->VFX.empty()) << name;
    }
    EXPECT_EQ(plants, 8) << "the city's two trees and bush, the off-road sector's four trees and bush";
}

// The car driving through a city tree at about 10 m/s: the tree's leaves burst from the pool about ten times as
// fast as their base speed (4 x 10² / 40), and the car's own leaves of that tree's kind burst on its body.
TEST(PropEffects, DrivingThroughATreeBurstsItsLeavesScaledBySpeedAndTheCarsOwn)
{
    SectorRig rig;
    Engine& engine = rig.game.engine();
    rig.game->scenes().LoadScene("LV_02Game");
    PropLibrary::BuildPools(engine);
    GameObject& tree = *engine.Instantiate(PropLibrary::TemplateName(PropType::City_Tree1));
    tree.transform().SetPosition({0.0f, 0.0f, 0.0f});
    const auto type = tree.GetComponent<ZAV_CrashableVegetation>()->playerCarCrashableParticleType;
    ParticleSystem& leaves = *VFX_PoolManager::instance()->GetVegetationVFX(type)->front();
    GameObject& car = DrivingCar(engine, {0.0f, 1.0f, -6.0f}, {0.0f, 0.0f, 10.0f});
    const PlayerCar_VFX& own = *CarEntry(car, type);
    EXPECT_FALSE(leaves.isPlaying());
    EXPECT_FALSE(own.VFX.front()->isPlaying());
    const std::vector<bool> played = PlayedWhilePassing(rig.game, car, {&leaves, own.VFX.front().get()});
    EXPECT_TRUE(played[0]) << "the tree's leaves";
    EXPECT_TRUE(played[1]) << "the car's own leaves";
    const float normalized = tree.GetComponent<ZAV_CrashableVegetation>()->normalizedVelocity;
    EXPECT_NEAR(normalized, 2.5f, 0.6f) << "a little under 10 m/s when it reached the tree";
    EXPECT_FLOAT_EQ(leaves.main.startSpeedMultiplier, 4.0f * normalized);
}

// Props without an effect slot of their own burst as the car reaches them: the burst sits on a volume the size
// of the prop, takes its systems from the pool and fires towards the car's way.
TEST(PropEffects, PropsWithoutAnEffectSlotBurstFromThePoolAsTheCarReachesThem)
{
    struct Case { PropType type; VFX_ID effect; };
    const Case cases[] = {{PropType::FTUE_Boxes_01, VFX_ID::Wood_Explode_White_01},
                          {PropType::P_TrafficCargo_Trunk, VFX_ID::Wood_Explode_Dark_01},
                          {PropType::Traffic_Sign, VFX_ID::Spark_Explode_Lampost_Explode_01}};
    for (const Case& c : cases) {
        SectorRig rig;
        Engine& engine = rig.game.engine();
        rig.game->scenes().LoadScene("LV_02Game");
        PropLibrary::BuildPools(engine);
        GameObject& floor = engine.CreateGameObject("Floor");   // the loose log lies on it
        floor.transform().SetPosition({0.0f, -0.5f, 0.0f});
        floor.AddComponent<BoxCollider>().SetSize({3.0f, 1.0f, 3.0f});
        GameObject& prop = *engine.Instantiate(PropLibrary::TemplateName(c.type));
        prop.transform().SetPosition({0.0f, 0.0f, 0.0f});
        const std::string name(EnumName(c.type).value_or("?"));
        const auto* burst = prop.GetComponentInChildren<ZAV_CrashableParticles>();
        ASSERT_NE(burst, nullptr) << name;
        EXPECT_EQ(burst->VFX_Type, c.effect) << name;
        const Collider& volume = *burst->GetComponent<Collider>();
        EXPECT_TRUE(volume.isTrigger()) << name;
        ParticleSystem& system = *VFX_PoolManager::instance()->GetVFX(c.effect)->front();
        const GameObject& car = DrivingCar(engine, {0.0f, 1.0f, -6.0f}, {0.0f, 0.0f, 10.0f});
        EXPECT_TRUE(PlayedWhilePassing(rig.game, car, {&system})[0]) << name;
        EXPECT_NEAR(system.main.startSpeedMultiplier, 4.0f * burst->normalizedVelocity, 1e-4f) << name;
        EXPECT_NEAR(burst->normalizedVelocity, 2.5f, 0.6f) << name;
    }
}
