// The level-of-detail scenery of the three sectors as content builds it: triggered-LOD spawners whose kinds
// bring three hidden levels, profile groups and building variants that cover every profile, wake volumes that
// keep their spawners off until the player's car arrives, and a volume that holds the tower's detail.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "EngineHarness.h"
#include "actionphase/driving/PlayerTrigger.h"
#include "content/Content.h"
#include "content/setup/GameLayers.h"
#include "content/props/PropLibrary.h"
#include "frame/GameHost.h"
#include "frame/templates/PoolManagerLibrary.h"
#include "platform/game_object.h"
#include "platform/lod.h"
#include "platform/physics.h"
#include "platform/physics_collider.h"
#include "platform/physics_rigidbody.h"
#include "platform/renderer.h"
#include "platform/scene_manager.h"
#include "playerdata/ManagerPlayerData.h"
#include "world/props/ForceLodInsideTrigger.h"
#include "world/props/LodCrossFadeToggle.h"
#include "world/props/LodGroupPerformanceProfile.h"
#include "world/props/ManagerLodCrossFadeToggle.h"
#include "world/props/LodSwitcherSpawner.h"
#include "world/props/PoolManager.h"
#include "world/props/PropElement.h"
#include "world/props/ToggleLodSwithcerOnTriggered.h"
#include "world/quality/DisableGroupsPerfomanceProfile.h"
#include "world/quality/PerformanceManager.h"

using TriggerLod::LodSwitcher;
using TriggerLod::LodSwitcherSpawner;

namespace {
struct LodRig {
    explicit LodRig(const char* scene, int profile = 2) : scope(GameHostParts{&game.engine()})
    {
        AddPhysics(game.engine());
        RegisterContent(game.engine());
        performance = &game.Spawn<PerformanceManager>();
        performance->actualProfileIndex = profile;
        game.Spawn<ManagerPlayerData>();
        game->scenes().LoadScene(scene);
        PropLibrary::BuildPools(game.engine());
        game.frames(2);
    }

    // A kinematic body carrying colliders on a layer, at the point; the player's car carries the marker.
    GameObject& Rider(const std::string& name, const Vector3& at, int layer, float radius, bool player)
    {
        GameObject& object = game->CreateGameObject(name);
        object.SetLayer(layer);
        object.transform().SetPosition(at);
        Rigidbody& body = object.AddComponent<Rigidbody>();
        body.SetIsKinematic(true);
        body.SetUseGravity(false);
        SphereCollider& sphere = object.AddComponent<SphereCollider>();
        sphere.SetRadius(radius);
        sphere.SetIsTrigger(true);
        if (player) object.AddComponent<PlayerTrigger>();
        return object;
    }

    EngineHarness game;
    GameHostScope scope;
    PerformanceManager* performance = nullptr;
};

const char* const kSectors[] = {"LA_02_SceneCITY", "LA_02_SceneAIRPORT", "LA_02_SceneOFFROAD"};
}  // namespace

// Every sector places triggered-LOD spawners whose kinds are pooled with three levels, each drawn and all
// hidden until a spawner shows one; its profile groups have a row per profile as long as the group list, and
// its building variants one entry per profile, of which only the profile's own shows.
TEST(LodScenery, EverySectorsLodContentCoversItsKindsAndEveryProfile)
{
    for (const char* scene : kSectors) {
        SCOPED_TRACE(scene);
        LodRig rig(scene);
        const auto spawners = rig.game->FindObjectsOfType<LodSwitcherSpawner>(true);
        EXPECT_GE(spawners.size(), 2u);
        const PoolManagerLibrary* library = PoolManager::GetPrefabLibrary();
        ASSERT_NE(library, nullptr);
        for (const LodSwitcherSpawner* spawner : spawners) {
            const PropType type = spawner->propType;
            ASSERT_TRUE(PropLibrary::IsTriggeredLod(type)) << EnumName(type).value_or("?");
            ASSERT_TRUE(std::any_of(library->objects.begin(), library->objects.end(),
                                    [&](const PoolManagerLibraryItem& item) { return item.propID == type; }));
            GameObject* prop = rig.game->Instantiate(PropLibrary::TemplateName(type));
            ASSERT_NE(prop, nullptr);
            const LodSwitcher* switcher = prop->GetComponent<LodSwitcher>();
            ASSERT_NE(switcher, nullptr);
            ASSERT_EQ(switcher->lodGroup.size(), 3u);
            for (const auto& level : switcher->lodGroup) {
                ASSERT_FALSE(level.renders.empty());
                for (const auto& renderer : level.renders) EXPECT_FALSE(renderer->enabled());
            }
            rig.game->DestroyImmediate(*prop);
        }
        const auto groups = rig.game->FindObjectsOfType<DisableGroupsPerfomanceProfile>();
        ASSERT_GE(groups.size(), 1u);
        for (const DisableGroupsPerfomanceProfile* profile : groups) {
            ASSERT_EQ(profile->perfomanceConfig.size(), 4u);
            for (const auto& row : profile->perfomanceConfig) {
                EXPECT_EQ(row.enabledArray.size(), profile->disabledGameObjects.size());
            }
        }
        const auto managers = rig.game->FindObjectsOfType<ManagerLodCrossFadeToggle>();
        ASSERT_EQ(managers.size(), 1u);
        const auto& listed = managers[0]->crossFadeToggleList;
        const auto toggles = rig.game->FindObjectsOfType<LodCrossFadeToggle>();
        EXPECT_FALSE(toggles.empty());
        for (const LodCrossFadeToggle* toggle : toggles) {
            EXPECT_TRUE(std::any_of(listed.begin(), listed.end(), [&](const auto& entry) { return entry.get() == toggle; }))
                << "every cross-fading group follows the profile";
        }
        for (const LodGroupPerformanceProfile* variants : rig.game->FindObjectsOfType<LodGroupPerformanceProfile>()) {
            ASSERT_EQ(variants->lodGroup_profile.size(), 4u);
            for (std::size_t p = 0; p < 4; ++p) {
                EXPECT_EQ(variants->lodGroup_profile[p]->activeSelf(), p == 2) << "entry " << p;
            }
        }
    }
}

// A kind listed twice would be built from its first look only: a triggered-LOD kind shadowed by a plain look of
// the same kind gets a plain spawner, and its placement finds no LOD spawner on it.
TEST(LodScenery, EachKindHasOneLookInTheLibrary)
{
    std::set<PropType> seen;
    for (PropType type : PropLibrary::Kinds()) {
        EXPECT_TRUE(seen.insert(type).second) << EnumName(type).value_or("?") << " is listed twice";
    }
}

// The profile's groups follow a profile change: none of the city's rooftop rings on Low, all on Ultra.
TEST(LodScenery, TheCitysRooftopRingsFollowTheProfile)
{
    LodRig rig("LA_02_SceneCITY", 0);
    const auto profiles = rig.game->FindObjectsOfType<DisableGroupsPerfomanceProfile>();
    const auto rooftops = std::find_if(profiles.begin(), profiles.end(), [](const DisableGroupsPerfomanceProfile* p) {
        return p->gameObject().name() == "RooftopDetailsPerProfile";
    });
    ASSERT_NE(rooftops, profiles.end());
    ASSERT_EQ((*rooftops)->disabledGameObjects.size(), 3u);
    struct Case { int profile; int shown; };
    for (const Case c : {Case{0, 0}, Case{1, 1}, Case{2, 2}, Case{3, 3}}) {
        rig.performance->actualProfileIndex = c.profile;
        PerformanceManager::OnPerformanceProfileChanged.Raise();
        int shown = 0;
        for (const auto& ring : (*rooftops)->disabledGameObjects) shown += ring->activeSelf() ? 1 : 0;
        EXPECT_EQ(shown, c.shown) << "profile " << c.profile;
    }
}

// The camera's detector spheres reaching a tree of the triggered-LOD wood bring its prop at the level the
// count asks for; the lake's shore spawners stay off until the player's car reaches the lake, and the lookout
// is held at its detailed level while the car is there.
TEST(LodScenery, DetectorsBringLevelsAndThePlayerWakesTheLakeAndHoldsTheLookout)
{
    LodRig rig("LA_02_SceneOFFROAD");
    const auto spawners = rig.game->FindObjectsOfType<LodSwitcherSpawner>();
    const auto tree = std::find_if(spawners.begin(), spawners.end(), [](const LodSwitcherSpawner* spawner) {
        return spawner->propType == PropType::P_Offroad_Tree_01;
    });
    ASSERT_NE(tree, spawners.end());
    const Vector3 at = (*tree)->transform().position() + Vector3(0.0f, 1.0f, 0.0f);
    for (const float radius : {60.0f, 30.0f, 15.0f}) rig.Rider("Detector", at, GameLayers::kLodDetector, radius, false);
    rig.game.seconds(1.0);
    ASSERT_NE((*tree)->propObject.get(), nullptr);
    const LodSwitcher* switcher = (*tree)->high_lodGroup.get();
    ASSERT_NE(switcher, nullptr);
    EXPECT_EQ(switcher->currentLod, 0) << "all three spheres on profile 2";
    EXPECT_TRUE(switcher->lodGroup[0].renders.front()->enabled());
    EXPECT_FALSE(switcher->lodGroup[2].renders.front()->enabled());

    const auto toggles = rig.game->FindObjectsOfType<ToggleLodSwithcerOnTriggered>();
    ASSERT_EQ(toggles.size(), 1u);
    const auto awake = [&] {
        return std::count_if(toggles[0]->spawners.begin(), toggles[0]->spawners.end(),
                             [](const auto& spawner) { return spawner && spawner->gameObject().activeSelf(); });
    };
    ASSERT_FALSE(toggles[0]->spawners.empty());
    EXPECT_EQ(awake(), 0);
    const auto forces = rig.game->FindObjectsOfType<ForceLodInsideTrigger>();
    ASSERT_EQ(forces.size(), 1u);
    EXPECT_EQ(forces[0]->lodGroup->forcedLOD(), -1);
    GameObject& car = rig.Rider("Car", toggles[0]->transform().position(), GameLayers::kPlayer, 1.0f, true);
    rig.game.frames(3);
    EXPECT_EQ(awake(), static_cast<long>(toggles[0]->spawners.size()));
    EXPECT_EQ(forces[0]->lodGroup->forcedLOD(), 0);
    car.transform().SetPosition({-400.0f, 1.0f, 600.0f});
    rig.game.frames(3);
    EXPECT_EQ(awake(), static_cast<long>(toggles[0]->spawners.size())) << "once woken they stay on";
    EXPECT_EQ(forces[0]->lodGroup->forcedLOD(), -1);
}
