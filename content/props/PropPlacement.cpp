/*
 * Spawner points are built from one template per prop kind, made the first time the kind is asked
 * for and instantiated at each pose after that. A kind's template holds either a PropSpawner with
 * a far model and trigger, or a triggered-LOD spawner with a smaller trigger, as
 * PropLibrary::IsTriggeredLod decides. Spawner and LodSpawner place a copy, and tree kinds then
 * get their crown chosen from the position. ParkingSpot places no copy itself but hands the
 * templates' spawners, with weights, to the spot's logic.
 */
#include "content/props/PropPlacement.h"

#include <cmath>
#include <string>
#include <vector>

#include "content/props/PropLibrary.h"
#include "content/sectors/WorldLayout.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/physics_collider.h"
#include "world/props/LodSwitcherSpawner.h"
#include "world/props/OffroadTree.h"
#include "world/props/TreeVariant.h"
#include "world/props/PropParkingPositionLogic.h"
#include "world/props/PropSpanwerTrigger.h"
#include "world/props/PropSpawner.h"
#include "world/props/PropSpawnerVertexPropPainter.h"

namespace {
constexpr Vector3 kVolumeSize{3.0f, 6.0f, 3.0f};
constexpr Vector3 kLodVolumeSize{2.0f, 2.0f, 2.0f};

// The name is the key SpawnerTemplate looks up, so it has to differ for every kind placed; the
// prefix also tells the two template shapes apart.
std::string SpawnerTemplateName(PropType type)
{
    const char* prefix = PropLibrary::IsTriggeredLod(type) ? "LodSpawner_" : "Spawner_";
    return prefix + std::string(EnumName(type).value_or(""));
}

BoxCollider& AddVolume(GameObject& object, const Vector3& size)
{
    BoxCollider& volume = object.AddComponent<BoxCollider>();
    // The centre is raised by half the height so that the box stands on the object's origin: a
    // height of 6 puts the centre at 3 and the volume from 0 to 6.
    volume.SetCenter({0.0f, size.y * 0.5f, 0.0f});
    volume.SetSize(size);
    volume.SetIsTrigger(true);
    return volume;
}

void BuildLodSpawner(GameObject& object, PropType type)
{
    object.AddComponent<TriggerLod::LodSwitcherSpawner>().propType = type;
    AddVolume(object, kLodVolumeSize);
}

// A parked car's spawner picks a shade of its kind's paint for the car it brings, so a street of one kind
// does not repeat; the far model, shared by every spawner of the kind, stays in the kind's own paint.
PropSpawner& AddSpawner(GameObject& object, PropType type)
{
    // Both branches return a PropSpawner, so BuildSpawner sets up the painter exactly as it does a
    // plain spawner.
    if (!PropLibrary::IsParkedCar(type)) return object.AddComponent<PropSpawner>();
    auto& painter = object.AddComponent<PropSpawnerVertexPropPainter>();
    painter.PropColors = PropLibrary::ParkedCarShades(type);
    return painter;
}

void BuildSpawner(GameObject& object, PropType type)
{
    PropSpawner& spawner = AddSpawner(object, type);
    spawner.propType = type;
    spawner.prefabReference_LOD3 = PropLibrary::BuildFarModel(object.engine(), type, object.transform());
    AddVolume(object, kVolumeSize);
    object.AddComponent<PropSpanwerTrigger>().propSpawner = spawner;
}

// The crown a tree spot shows follows from where it stands, so the same map always grows the same trees; the
// off-road sector's trees also name their variant holder and their far model's chooser.
void ChooseTreeVariant(PropSpawner& spawner, const Vector3& position)
{
    // The 3 m grid cell is folded into a variant from 1 to 3. At x = 10, z = -4 the cells are 3
    // and -2, so cell = 21 - 26 = -5; -5 % 3 is -2 in C++, and adding 3 before the second
    // remainder gives 1, hence variant 2. Without that step negative cells would fall outside the
    // range.
    const int cell = static_cast<int>(std::floor(position.x / 3.0f)) * 7 + static_cast<int>(std::floor(position.z / 3.0f)) * 13;
    constexpr int kVariants = 3;
    spawner.propVariant = static_cast<PropVariant>(1 + ((cell % kVariants) + kVariants) % kVariants);
    GameObject* far = spawner.prefabReference_LOD3.get();
    // Without a far model the chosen variant stays on the spawner, but there is nothing to repaint
    // or to link for the off-road sector.
    if (!far) return;
    // The spawner showed its far model when it was placed, before it had a crown to show.
    if (auto* chooser = far->GetComponent<PropVariantBehaviour>()) chooser->SetVariant(spawner.propVariant);
    if (!WorldLayout::kOffroad.Contains(position.x, position.z)) return;
    auto& tree = spawner.gameObject().AddComponent<OffroadTree>();
    tree.treeVariant = far->GetComponent<TreeVariant>();
    tree.lod3Variant = far->GetComponent<PropVariantBehaviour>();
}

const GameObject& SpawnerTemplate(Engine& engine, PropType type)
{
    const std::string name = SpawnerTemplateName(type);
    if (!engine.HasTemplate(name)) {
        // The kind is captured by value, so the builder does not depend on this call's parameter
        // still existing when it runs.
        engine.RegisterTemplate(name, [type](GameObject& root) {
            PropLibrary::IsTriggeredLod(type) ? BuildLodSpawner(root, type) : BuildSpawner(root, type);
        });
    }
    return *engine.LoadTemplate(name);
}

InstantiateParams Pose(const Vector3& position, float yawDegrees)
{
    InstantiateParams params;
    params.position = position;
    params.rotation = Quaternion::Euler(0.0f, yawDegrees, 0.0f);
    return params;
}
}  // namespace

PropSpawner& PropPlacement::Spawner(Engine& engine, PropType type, const Vector3& position, float yawDegrees)
{
    GameObject* object = engine.Instantiate(SpawnerTemplate(engine, type), Pose(position, yawDegrees));
    // The component is dereferenced unchecked, so the kind must be one whose template was built by
    // BuildSpawner; triggered-LOD kinds go through LodSpawner.
    PropSpawner& spawner = *object->GetComponent<PropSpawner>();
    if (PropLibrary::HasTreeVariants(type)) ChooseTreeVariant(spawner, position);
    return spawner;
}

PropParkingPositionLogic& PropPlacement::ParkingSpot(Engine& engine, std::span<const PropType> kinds,
                                                     const Vector3& position, float yawDegrees)
{
    std::vector<WeightedKind> weighted;
    for (PropType type : kinds) weighted.push_back({type, 1});
    return ParkingSpot(engine, std::span<const WeightedKind>(weighted), position, yawDegrees);
}

PropParkingPositionLogic& PropPlacement::ParkingSpot(Engine& engine, std::span<const WeightedKind> kinds,
                                                     const Vector3& position, float yawDegrees)
{
    GameObject& spot = engine.CreateGameObject("ParkingSpot");
    spot.transform().SetPositionAndRotation(position, Quaternion::Euler(0.0f, yawDegrees, 0.0f));
    PropParkingPositionLogic& logic = spot.AddComponent<PropParkingPositionLogic>();
    for (const WeightedKind& kind : kinds) {
        const GameObject& candidate = SpawnerTemplate(engine, kind.type);
        // The candidate is the spawner on the shared template, not on a placed copy, so changing
        // it here would affect every later use of the kind.
        logic.spawnersAvailable_.push_back({candidate.GetComponent<SceneryObjectSpawner>(), kind.weight});
    }
    // The choice is made in this call, so the pose and the full candidate list have to be set
    // before it.
    logic.InstantiateSpawners();
    return logic;
}

TriggerLod::LodSwitcherSpawner& PropPlacement::LodSpawner(Engine& engine, PropType type, const Vector3& position,
                                                          float yawDegrees)
{
    GameObject* object = engine.Instantiate(SpawnerTemplate(engine, type), Pose(position, yawDegrees));
    // Only BuildLodSpawner adds this component, so the kind must answer true to IsTriggeredLod.
    return *object->GetComponent<TriggerLod::LodSwitcherSpawner>();
}
