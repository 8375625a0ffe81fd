/*
 * Assembles level-of-detail scenery out of plain engine objects: box-built buildings, trigger
 * boxes that react to the player, and lists of objects tied to graphics profiles. Building is the
 * core: it turns an ordered list of levels into child objects and hands their renderers to one
 * LODGroup, and ProfileVariants calls it once per variant under a shared holder. The group it
 * returns can go on to ForceLodVolume, which shares its trigger set-up with WakeVolume. Nothing is
 * kept here between calls; the created objects hold the state, and the returned references point
 * at their components.
 */
#include "content/sectors/LodScenery.h"

#include "content/setup/GameLayers.h"
#include "content/sectors/SectorKit.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/lod.h"
#include "platform/mesh_renderer.h"
#include "platform/physics_collider.h"
#include "world/props/ForceLodInsideTrigger.h"
#include "world/props/LodCrossFadeToggle.h"
#include "world/props/LodGroupPerformanceProfile.h"
#include "world/props/ManagerLodCrossFadeToggle.h"
#include "world/props/LodSwitcherSpawner.h"
#include "world/props/PropParkingPositionLogic.h"
#include "world/props/ToggleLodSwithcerOnTriggered.h"
#include "world/quality/DisableGroupsPerfomanceProfile.h"

namespace {
constexpr float kFadeShare = 0.1f;

// Makes the box a trigger on the player-detecting layer, so it reports the car without blocking
// it. The centre is a world position and the size is the full extent, not the half.
GameObject& PlayerVolume(Engine& engine, const std::string& name, const Vector3& centre, const Vector3& size)
{
    GameObject& object = engine.CreateGameObject(name);
    object.SetLayer(GameLayers::kDetectPlayer);
    object.transform().SetPosition(centre);
    BoxCollider& box = object.AddComponent<BoxCollider>();
    box.SetSize(size);
    box.SetIsTrigger(true);
    return object;
}
}  // namespace

LODGroup& LodScenery::Building(Engine& engine, const std::string& name, const Vector3& foot,
                               std::span<const Level> levels, bool crossFade, Transform* parent)
{
    GameObject& root = parent ? engine.CreateGameObject(name, *parent) : engine.CreateGameObject(name);
    root.transform().SetPosition(foot);
    std::vector<LOD> lods;
    float upper = 1.0f;
    // Levels run from most to least detailed with falling heights, because the height of one level
    // is the upper limit of the next.
    for (std::size_t k = 0; k < levels.size(); ++k) {
        GameObject& level = engine.CreateGameObject("LOD" + std::to_string(k), root.transform());
        level.transform().SetLocalPosition(Vector3::zero());
        for (const Block& block : levels[k].blocks) {
            SectorKit::Drawn(engine, "Part", block.centre, block.size, SectorKit::Surface(block.colour), &level.transform());
        }
        LOD lod;
        lod.screenRelativeTransitionHeight = levels[k].height;
        // The band of a level runs from the previous height down to its own, starting at 1. With
        // heights 0.15 and 0.01 the widths are 0.1 * 0.85 = 0.085 and 0.1 * 0.14 = 0.014. Heights
        // out of order would give a negative width.
        lod.fadeTransitionWidth = crossFade ? kFadeShare * (upper - levels[k].height) : 0.0f;
        // Passing true takes in inactive children as well, which matters because ProfileVariants
        // builds under a holder that is still switched off.
        for (MeshRenderer* renderer : level.GetComponentsInChildren<MeshRenderer>(true)) lod.renderers.emplace_back(renderer);
        lods.push_back(std::move(lod));
        upper = levels[k].height;
    }
    LODGroup& group = root.AddComponent<LODGroup>();
    group.SetLODs(std::move(lods));
    group.SetFadeMode(crossFade ? LODFadeMode::CrossFade : LODFadeMode::None);
    // Comes after SetLODs, since the bounds are worked out from the renderers in the levels.
    group.RecalculateBounds();
    if (crossFade) root.AddComponent<LodCrossFadeToggle>().lodGroup = group;
    return group;
}

LodGroupPerformanceProfile& LodScenery::ProfileVariants(Engine& engine, const std::string& name, const Vector3& foot,
                                                        std::span<const std::vector<Level>> variants)
{
    GameObject& holder = engine.CreateGameObject(name);
    // The holder stays inactive while its list is filled, so the component does not start with an
    // empty or partial list.
    holder.SetActive(false);
    auto& profiles = holder.AddComponent<LodGroupPerformanceProfile>();
    for (std::size_t p = 0; p < variants.size(); ++p) {
        // Variants 2 and 3, for High and Ultra, cross-fade; 0 and 1 switch levels at once.
        const bool crossFade = p >= 2;
        LODGroup& group = Building(engine, name + " variant " + std::to_string(p), foot, variants[p], crossFade,
                                   &holder.transform());
        profiles.lodGroup_profile.emplace_back(&group.gameObject());
    }
    holder.SetActive(true);
    return profiles;
}

ForceLodInsideTrigger& LodScenery::ForceLodVolume(Engine& engine, LODGroup& group, const Vector3& centre,
                                                  const Vector3& size)
{
    GameObject& volume = PlayerVolume(engine, "ForceLodInsideTrigger", centre, size);
    auto& force = volume.AddComponent<ForceLodInsideTrigger>();
    force.lodGroup = group;
    return force;
}

ToggleLodSwithcerOnTriggered& LodScenery::WakeVolume(Engine& engine, const std::string& name, const Vector3& centre,
                                                     const Vector3& size,
                                                     std::span<PropParkingPositionLogic* const> spots,
                                                     std::span<TriggerLod::LodSwitcherSpawner* const> spawners)
{
    GameObject& volume = PlayerVolume(engine, name, centre, size);
    auto& toggle = volume.AddComponent<ToggleLodSwithcerOnTriggered>();
    for (PropParkingPositionLogic* spot : spots) toggle.parkingPosition.emplace_back(spot);
    for (TriggerLod::LodSwitcherSpawner* spawner : spawners) toggle.other_spawners.emplace_back(spawner);
    return toggle;
}

DisableGroupsPerfomanceProfile& LodScenery::ProfileGroups(Engine& engine, const std::string& name,
                                                          std::span<GameObject* const> groups,
                                                          const std::array<std::vector<bool>, 4>& rows)
{
    GameObject& holder = engine.CreateGameObject(name);
    holder.SetActive(false);
    auto& profile = holder.AddComponent<DisableGroupsPerfomanceProfile>();
    for (GameObject* group : groups) profile.disabledGameObjects.emplace_back(group);
    for (std::size_t p = 0; p < rows.size(); ++p) {
        // The row number becomes the profile value, so rows have to follow the enum's order, and a
        // row's entries have to follow the order of groups.
        profile.perfomanceConfig.push_back({static_cast<PerformanceProfileRuntime::PerfomanceProfiles>(p), rows[p]});
    }
    holder.SetActive(true);
    return profile;
}

void LodScenery::CrossFadeManager(Engine& engine)
{
    engine.CreateGameObject("ManagerLodCrossFadeToggle").AddComponent<ManagerLodCrossFadeToggle>();
}
