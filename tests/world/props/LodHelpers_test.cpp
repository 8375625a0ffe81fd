// Level-of-detail helpers: cross-fade toggles following the profile (also in sectors loaded later), group
// variants per profile, volumes forcing the detailed level or waking spawners, and the tall-building group.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "GameHarness.h"
#include "actionphase/driving/PlayerTrigger.h"
#include "frame/ManagerScenes.h"
#include "platform/game_object.h"
#include "platform/lod.h"
#include "platform/mesh_renderer.h"
#include "platform/physics_collider.h"
#include "world/props/DynamicLODGroup.h"
#include "world/props/ForceLodInsideTrigger.h"
#include "world/props/LodCrossFadeToggle.h"
#include "world/props/LodGroupPerformanceProfile.h"
#include "world/props/LodSwitcherSpawner.h"
#include "world/props/ManagerLodCrossFadeToggle.h"
#include "world/props/ToggleLodSwithcerOnTriggered.h"
#include "actionphase/driving/VisibilityDetectionTrigger.h"
#include "actionphase/hud/UIActionPhaseLogic.h"
#include "world/quality/ActionPhaseModule.h"
#include "world/quality/PerformanceManager.h"
#include "world/quality/Profile.h"

namespace {
// The tests check how level-of-detail groups and spawners react to the quality profile and to
// colliders entering volumes. ProfileRig gives each of them a harness, a performance manager with
// a small profile table, and makers for groups and for the player's car. Profile tests either
// write actualProfileIndex before the first frame or go through _SetProfile when components
// already in the scene must follow the change. Volume tests call the trigger hooks directly and
// check the result at once, without waiting for a physics step.
struct ProfileRig {
    ProfileRig()
    {
        performance = &game.Spawn<PerformanceManager>();
        performance->performanceTable = std::make_shared<PerformanceTable>();
        // The order fixes the indices the tests use: profile 0 has cross-fade off, profile 1 has
        // it on.
        for (bool crossFade : {false, true}) {
            auto module = std::make_shared<ActionPhaseModule>();
            module->propsLODCrossFadeEnabled = crossFade;
            auto profile = std::make_shared<Profile>();
            profile->modules = {module};
            performance->performanceTable->profiles.push_back(profile);
        }
    }
    LODGroup& Group(const char* name, LODFadeMode authored)
    {
        LODGroup& group = game->CreateGameObject(name).AddComponent<LODGroup>();
        // The mode is set before a caller can add a toggle, so the toggle finds the authored mode
        // already in place.
        group.SetFadeMode(authored);
        return group;
    }
    Collider& Player()
    {
        GameObject& car = game->CreateGameObject("Car");
        // The spawner volume goes by this layer as well as by the component: the cinematic test
        // shows a detector being ignored until it is moved to layer 13.
        car.SetLayer(13);
        car.AddComponent<PlayerTrigger>();
        return car.AddComponent<BoxCollider>();
    }

    GameHarness game;
    PerformanceManager* performance = nullptr;
};
}  // namespace

// A toggle switched before its first frame still restores the authored mode; a toggle of a sector streamed in
// after the profile change follows the profile once the zone is loaded.
TEST(LodHelpers, CrossFadeTogglesFollowTheProfileAlsoInLaterSectors)
{
    ProfileRig rig;
    LODGroup& early = rig.Group("Early", LODFadeMode::CrossFade);
    auto& toggle = early.gameObject().AddComponent<LodCrossFadeToggle>();
    // No frame has run since the toggle was added, so it must note CrossFade before it writes
    // None, or the next call would have nothing to restore.
    toggle.ToggleLODCrossFade(false);
    EXPECT_EQ(early.fadeMode(), LODFadeMode::None);
    toggle.ToggleLODCrossFade(true);
    EXPECT_EQ(early.fadeMode(), LODFadeMode::CrossFade);

    rig.game->CreateGameObject("CrossFades").AddComponent<ManagerLodCrossFadeToggle>();
    // The group stands at CrossFade again after the steps above, so the None expected below can
    // only come from the manager passing on profile 0.
    rig.performance->_SetProfile(0);
    rig.game.frames(3);
    EXPECT_EQ(early.fadeMode(), LODFadeMode::None);
    LODGroup& streamed = rig.Group("Streamed", LODFadeMode::CrossFade);
    streamed.gameObject().AddComponent<LodCrossFadeToggle>();
    // No frame passes between adding the toggle and this event, so the None that follows is the
    // work of the zone event and not of a later update.
    ManagerScenes::OnZoneLoaded.Raise(Zone::Airport);
    EXPECT_EQ(streamed.fadeMode(), LODFadeMode::None);
}

TEST(LodHelpers, OnlyTheVariantOfTheProfileInForceIsOn)
{
    // Index 3 is the edge case: there are three variants, numbered 0 to 2, so no i equals it and
    // every group must end up off.
    for (int profile : {0, 1, 2, 3}) {
        SCOPED_TRACE(profile);
        ProfileRig rig;
        // The index is written directly because the rig's table holds entries 0 and 1 only, while
        // this test goes up to 3.
        rig.performance->actualProfileIndex = profile;
        auto& variants = rig.game->CreateGameObject("Tower").AddComponent<LodGroupPerformanceProfile>();
        std::vector<LODGroup*> groups;
        for (int i = 0; i < 3; ++i) {
            groups.push_back(&rig.Group("Variant", LODFadeMode::None));
            // The position in the list is the profile the variant serves, so the order of
            // insertion matters: the group added at i = 2 is the one for profile 2.
            variants.lodGroup_profile.emplace_back(&groups.back()->gameObject());
        }
        rig.game.frames(1);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(groups[static_cast<std::size_t>(i)]->gameObject().activeSelf(), i == profile);
            EXPECT_EQ(groups[static_cast<std::size_t>(i)]->enabled(), i == profile);
        }
    }
}

// The detailed level is forced only while the player's car is inside; other colliders change nothing.
TEST(LodHelpers, AVolumeForcesTheDetailedLevelWhileThePlayerIsInside)
{
    ProfileRig rig;
    LODGroup& group = rig.Group("Hangar", LODFadeMode::None);
    auto& volume = rig.game->CreateGameObject("Inside").AddComponent<ForceLodInsideTrigger>();
    volume.lodGroup = &group;
    // This collider has neither the player's layer nor a PlayerTrigger.
    BoxCollider& stranger = rig.game->CreateGameObject("Plane").AddComponent<BoxCollider>();
    Collider& car = rig.Player();
    ComponentHooks::TriggerEnter(volume, stranger);
    // A forced level of -1 means that none is forced and the group picks by screen size; 0 is the
    // most detailed level.
    EXPECT_EQ(group.forcedLOD(), -1);
    ComponentHooks::TriggerEnter(volume, car);
    EXPECT_EQ(group.forcedLOD(), 0);
    ComponentHooks::TriggerExit(volume, car);
    EXPECT_EQ(group.forcedLOD(), -1);
}

// The spawners begin switched off, wake when the player's car enters, and stay awake after it leaves.
TEST(LodHelpers, WokenSpawnersStayActiveAfterThePlayerLeaves)
{
    ProfileRig rig;
    auto& volume = rig.game->CreateGameObject("Car park").AddComponent<ToggleLodSwithcerOnTriggered>();
    auto& spawner = rig.game->CreateGameObject("Spot").AddComponent<TriggerLod::LodSwitcherSpawner>();
    volume.other_spawners.emplace_back(&spawner);
    // The spawner is created active. It takes this first frame for the volume to switch it off, so
    // the entry must come afterwards.
    rig.game.frames(1);
    EXPECT_FALSE(spawner.gameObject().activeSelf());
    Collider& car = rig.Player();
    ComponentHooks::TriggerEnter(volume, car);
    EXPECT_TRUE(spawner.gameObject().activeSelf());
    ComponentHooks::TriggerExit(volume, car);
    EXPECT_TRUE(spawner.gameObject().activeSelf());
}

// During a cinematic the camera's stand-in wakes the spawners and the car does not.
TEST(LodHelpers, DuringACinematicOnlyTheCamerasStandInWakesTheSpawners)
{
    ProfileRig rig;
    auto& volume = rig.game->CreateGameObject("Car park").AddComponent<ToggleLodSwithcerOnTriggered>();
    auto& spawner = rig.game->CreateGameObject("Spot").AddComponent<TriggerLod::LodSwitcherSpawner>();
    volume.other_spawners.emplace_back(&spawner);
    auto& hud = rig.game.Spawn<UIActionPhaseLogic>();
    rig.game.frames(1);
    hud.ShowsZoneTransitionCinematic();
    // Without the cinematic the car would wake the spawner, as in the test before, so the test
    // stops here if the HUD did not enter that state.
    ASSERT_TRUE(hud.inCinematic());
    Collider& car = rig.Player();
    ComponentHooks::TriggerEnter(volume, car);
    EXPECT_FALSE(spawner.gameObject().activeSelf());
    GameObject& standIn = rig.game->CreateGameObject("CinematicDetector");
    BoxCollider& detector = standIn.AddComponent<BoxCollider>();
    standIn.AddComponent<VisibilityDetectionTrigger>();
    ComponentHooks::TriggerEnter(volume, detector);
    EXPECT_FALSE(spawner.gameObject().activeSelf()) << "off the player's layer";
    standIn.SetLayer(13);
    ComponentHooks::TriggerEnter(volume, detector);
    EXPECT_TRUE(spawner.gameObject().activeSelf());
}

// Three levels with renderers become four: an empty step under level 0, the last down to zero, all times mult.
TEST(LodHelpers, TheTallBuildingGroupGetsItsStepsAndRenderers)
{
    ProfileRig rig;
    GameObject& building = rig.game->CreateGameObject("Tower");
    auto& builder = building.AddComponent<DynamicLODGroup>();
    builder.lodGroup = &building.AddComponent<LODGroup>();
    // Matches the three level objects added to parentLod below. The extra fourth step comes from
    // the builder.
    builder.numLods = 3;
    builder.mult = 2.0f;
    std::vector<MeshRenderer*> meshes;
    for (int i = 0; i < 3; ++i) {
        GameObject& level = rig.game->CreateGameObject("Level", building.transform());
        meshes.push_back(&level.AddComponent<MeshRenderer>());
        builder.parentLod.emplace_back(&level);
    }
    builder.ApplyLOD_VerticalBuildings();
    const std::vector<LOD>& lods = builder.lodGroup->GetLODs();
    // The loop below indexes four entries, so a wrong size has to end the test here.
    ASSERT_EQ(lods.size(), 4u);
    // Divided by the mult of 2 these are 0.5, 0.49999, 0.25 and 0: the empty step lies just under
    // level 0, and the last level never gives way to culling.
    const float heights[] = {1.0f, 0.99998f, 0.5f, 0.0f};
    // The null marks the empty step. It shifts the later meshes by one, so meshes[1] is expected
    // at level 2 and meshes[2] at level 3.
    const Renderer* renderers[] = {meshes[0], nullptr, meshes[1], meshes[2]};
    for (std::size_t k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        EXPECT_FLOAT_EQ(lods[k].screenRelativeTransitionHeight, heights[k]);
        EXPECT_FLOAT_EQ(lods[k].fadeTransitionWidth, k == 0 ? 0.25f : 0.0f);
        // Stops the test before renderers[0] is read from an empty list.
        ASSERT_EQ(lods[k].renderers.size(), renderers[k] ? 1u : 0u);
        if (renderers[k]) {
            EXPECT_EQ(lods[k].renderers[0].get(), renderers[k]);
        }
    }
}
