#include "content/props/AirportProps.h"

#include <string>
#include <vector>

#include "content/props/PropLibrary.h"
#include "content/sectors/AirportSector.h"
#include "content/sectors/SectorKit.h"
#include "content/setup/GameLayers.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/physics_collider.h"
#include "world/props/IgnoreAllCollidersInObject.h"
#include "world/props/IgnoreCollider.h"
#include "world/props/IgnoreLayerCollider.h"
#include "world/props/IgnoreOwnLayerCollider.h"
#include "world/props/ZAV_CrashableObject_Connected.h"
#include "world/props/ZAV_CrashableObject_ConnectedParent.h"
#include "world/props/ZAV_RotationVFX.h"

namespace {
using namespace AirportProps;

PropType AirportKind(int index)
{
    return static_cast<PropType>(static_cast<int>(PropType::Airport_Crashable_01) + index);
}

// A library template placed for good (not pooled), so a side light's base keeps the spot it was detached at.
GameObject* Place(Engine& engine, PropType type, const Vector3& at, float yaw, Transform* parent)
{
    InstantiateParams params;
    params.parent = parent;
    params.position = at;
    params.rotation = Quaternion::Euler(0.0f, yaw, 0.0f);
    params.worldPositionStays = false;
    GameObject* placed = engine.Instantiate(PropLibrary::TemplateName(type), params);
    if (placed) placed->transform().SetPositionAndRotation(at, *params.rotation);
    return placed;
}

// Amber lights on the west edge of the apron road, blue on the east, a metre off the asphalt.
void BuildSideLights(Engine& engine)
{
    for (const float side : {-1.0f, 1.0f}) {
        const float x = AirportSector::kApronRoadX + side * (WorldLayout::kRoadHalfWidth + 1.0f);
        for (int i = 0; i < kSideLightsPerEdge; ++i) {
            const int kind = (side < 0.0f ? 0 : 1) + 2 * (i % 2);
            const float z = -WorldLayout::kRoadHalfWidth - 12.0f - kSideLightStep * static_cast<float>(i);
            Place(engine, AirportKind(kind), {x, 0.0f, z}, 0.0f, nullptr);
        }
    }
}

// The filter acts when it becomes active: it is added to the cart switched off, then the cart comes back on.
void Couple(ZAV_CrashableObject_Connected& cart, const ZAV_CrashableObject_Connected& before)
{
    GameObject& object = cart.gameObject();
    object.SetActive(false);
    auto& coupling = object.AddComponent<IgnoreCollider>();
    for (Collider* collider : before.gameObject().GetComponents<Collider>()) coupling.ignoreColliders.emplace_back(collider);
    object.SetActive(true);
}

// The carts of a train are coupled close: each one's colliders ignore the cart before it, the group's pieces
// ignore one another once loose, and none of them catch on the tractor pulling them. The group counts as one
// crash for the destruction challenge, and its crashed pieces drop through everything.
void BuildTrain(Engine& engine, const Vector3& start, int index)
{
    GameObject& train = engine.CreateGameObject("LuggageTrain " + std::to_string(index));
    train.SetLayer(GameLayers::kCrashable);
    train.transform().SetPosition(start);
    train.AddComponent<ZAV_CrashableObject_ConnectedParent>();
    train.AddComponent<IgnoreOwnLayerCollider>();
    GameObject& dropThrough = engine.CreateGameObject("CrashedPieces", train.transform());
    dropThrough.SetLayer(GameLayers::kCrashableChallenge);
    dropThrough.AddComponent<IgnoreLayerCollider>();
    std::vector<ZAV_CrashableObject_Connected*> carts;
    for (int i = 0; i < kCartsPerTrain; ++i) {
        const Vector3 at = start + Vector3(kCartSpacing * static_cast<float>(i), 0.0f, 0.0f);
        GameObject* cart = Place(engine, AirportKind(PropLibrary::kAirportSideLightKinds + i), at, 90.0f, &train.transform());
        if (auto* connected = cart ? cart->GetComponent<ZAV_CrashableObject_Connected>() : nullptr) carts.push_back(connected);
    }
    for (std::size_t i = 0; i < carts.size(); ++i) {
        if (i > 0) carts[i]->connectedCrashable.emplace_back(carts[i - 1]);
        if (i + 1 < carts.size()) carts[i]->connectedCrashable.emplace_back(carts[i + 1]);
        if (i > 0) Couple(*carts[i], *carts[i - 1]);
    }

    GameObject& tractor = SectorKit::Solid(engine, "TowTractor " + std::to_string(index), start - Vector3(2.8f, -0.75f, 0.0f),
                                           {1.6f, 1.5f, 1.4f}, SectorKit::Surface(Color(0.95f, 0.75f, 0.1f, 1.0f), 0.3f),
                                           SectorKit::kObstacleLayer);
    tractor.SetActive(false);
    auto& apart = tractor.AddComponent<IgnoreAllCollidersInObject>();
    apart.myObject = tractor;
    apart.targetObject = train;
    tractor.SetActive(true);
}

// The dish turns about its mast whatever the hour; nothing else moves it.
void BuildRadar(Engine& engine)
{
    const auto grey = SectorKit::Surface(Color(0.7f, 0.72f, 0.75f, 1.0f), 0.4f);
    GameObject& radar = engine.CreateGameObject("Radar");
    radar.transform().SetPosition(kRadarFoot);
    SectorKit::Solid(engine, "RadarMast", {0.0f, 4.0f, 0.0f}, {0.6f, 8.0f, 0.6f}, grey,
                     SectorKit::kObstacleLayer, Quaternion::identity(), &radar.transform());
    GameObject& head = engine.CreateGameObject("RadarHead", radar.transform());
    head.transform().SetLocalPosition({0.0f, 8.4f, 0.0f});
    SectorKit::Drawn(engine, "RadarDish", {0.0f, 0.5f, 0.3f}, {4.0f, 1.0f, 0.2f}, grey, &head.transform());
    auto& spin = radar.AddComponent<ZAV_RotationVFX>();
    spin.SpinTarget = {&head};
    spin.RotationAxis = Vector3::up();
    spin.rotationSpeed = kRadarDegreesPerSecond;
}
}  // namespace

void AirportProps::Build(Engine& engine)
{
    PropLibrary::RegisterTemplates(engine);
    BuildSideLights(engine);
    for (int i = 0; i < 2; ++i) BuildTrain(engine, kTrainStarts[i], i);
    BuildRadar(engine);
}
