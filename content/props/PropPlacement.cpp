#include "content/props/PropPlacement.h"

#include <string>

#include "content/props/PropLibrary.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/physics_collider.h"
#include "world/props/PropParkingPositionLogic.h"
#include "world/props/PropSpanwerTrigger.h"
#include "world/props/PropSpawner.h"

namespace {
constexpr Vector3 kVolumeSize{3.0f, 6.0f, 3.0f};

std::string SpawnerTemplateName(PropType type)
{
    return "Spawner_" + std::string(EnumName(type).value_or(""));
}

void BuildSpawner(GameObject& object, PropType type)
{
    PropSpawner& spawner = object.AddComponent<PropSpawner>();
    spawner.propType = type;
    spawner.prefabReference_LOD3 = PropLibrary::BuildFarModel(object.engine(), type, object.transform());
    BoxCollider& volume = object.AddComponent<BoxCollider>();
    volume.SetCenter({0.0f, kVolumeSize.y * 0.5f, 0.0f});
    volume.SetSize(kVolumeSize);
    volume.SetIsTrigger(true);
    object.AddComponent<PropSpanwerTrigger>().propSpawner = spawner;
}

const GameObject& SpawnerTemplate(Engine& engine, PropType type)
{
    const std::string name = SpawnerTemplateName(type);
    if (!engine.HasTemplate(name)) engine.RegisterTemplate(name, [type](GameObject& root) { BuildSpawner(root, type); });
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
    return *object->GetComponent<PropSpawner>();
}

PropParkingPositionLogic& PropPlacement::ParkingSpot(Engine& engine, std::span<const PropType> kinds,
                                                     const Vector3& position, float yawDegrees)
{
    GameObject& spot = engine.CreateGameObject("ParkingSpot");
    spot.transform().SetPositionAndRotation(position, Quaternion::Euler(0.0f, yawDegrees, 0.0f));
    PropParkingPositionLogic& logic = spot.AddComponent<PropParkingPositionLogic>();
    for (PropType type : kinds) {
        const GameObject& candidate = SpawnerTemplate(engine, type);
        logic.spawnersAvailable_.push_back({candidate.GetComponent<PropSpawner>(), 1});
    }
    logic.InstantiateSpawners();
    return logic;
}
