#include "content/sectors/SectorBorders.h"

#include <cstdlib>
#include <string>

#include "content/sectors/WorldLayout.h"
#include "content/city/CityPlan.h"
#include "content/sectors/AirportSector.h"
#include "content/sectors/Farmland.h"
#include "content/sectors/SectorKit.h"
#include "content/props/PropLibrary.h"
#include "frame/Scenes.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/mesh_builder.h"
#include "platform/mesh_renderer.h"
#include "platform/physics_collider.h"
#include "world/streaming/DisableOnMapZone.h"
#include "world/streaming/LoadAdditiveSceneTrigger.h"

namespace {
struct Side {
    Scenes sector;
    Zone zone;
};

Side CitySide() { return {Scenes::LA_02_SceneCITY, Zone::City}; }
Side AirportSide() { return {Scenes::LA_02_SceneAIRPORT, Zone::Airport}; }
Side OffroadSide() { return {Scenes::LA_02_SceneOFFROAD, Zone::Forest}; }

void Trigger(Engine& engine, const Side& side, const Vector3& centre, bool alongX)
{
    GameObject& object = engine.CreateGameObject("LoadAdditiveSceneTrigger_" + SceneName(side.sector));
    object.transform().SetPosition(centre + Vector3(0.0f, 2.0f, 0.0f));
    BoxCollider& volume = object.AddComponent<BoxCollider>();
    volume.SetSize(alongX ? Vector3(SectorBorders::kTriggerDepth, 6.0f, SectorBorders::kTriggerWidth)
                          : Vector3(SectorBorders::kTriggerWidth, 6.0f, SectorBorders::kTriggerDepth));
    volume.SetIsTrigger(true);
    auto& trigger = object.AddComponent<LoadAdditiveSceneTrigger>();
    trigger._sceneName = side.sector;
    trigger.zone = side.zone;
}

// A border crossed along x (east-west road) or along z, with a trigger set back on each side.
void Border(Engine& engine, const Vector3& line, bool alongX, const Side& before, const Side& after)
{
    const Vector3 step = alongX ? Vector3(SectorBorders::kTriggerSetBack, 0.0f, 0.0f)
                                : Vector3(0.0f, 0.0f, SectorBorders::kTriggerSetBack);
    Trigger(engine, before, line - step, alongX);
    Trigger(engine, after, line + step, alongX);
}
// A sector's far silhouette, drawn only, kept in the driving scene so the sector shows on the horizon while
// another is loaded; it hides while its own sector is there.
void Silhouette(Engine& engine, const std::string& name, Zone zone, const MeshBuilder& shape, const Color& colour)
{
    GameObject& far = engine.CreateGameObject(name);
    far.AddComponent<MeshFilter>().SetSharedMesh(shape.Build(name));
    far.AddComponent<MeshRenderer>().SetSharedMaterial(SectorKit::Surface(colour, 0.0f));
    GameObject& switcher = engine.CreateGameObject(name + "Switch");
    auto& hide = switcher.AddComponent<DisableOnMapZone>();
    hide.zone = zone;
    hide.objectsToDisable = {&far};
}

void BuildSilhouettes(Engine& engine)
{
    MeshBuilder skyline;
    const int middle = CityPlan::kBlockCount / 2;
    for (const CityBlock& block : CityPlan::Instance().blocks()) {
        if (std::abs(block.column - middle) > 2 || std::abs(block.row - middle) > 2) continue;
        for (const CityBuilding& building : block.buildings) {
            if (building.floors < 6) continue;
            skyline.AddBeveledBox(building.centre + Vector3(0.0f, building.size.y * 0.5f, 0.0f), building.size, 0.0f);
        }
    }
    Silhouette(engine, "CitySilhouette", Zone::City, skyline, Color(0.6f, 0.62f, 0.66f, 1.0f));
    MeshBuilder airport;
    for (int i = 0; i < 3; ++i) airport.AddBeveledBox({1280.0f + 90.0f * static_cast<float>(i), 10.0f, 120.0f}, {62.0f, 20.0f, 47.0f}, 0.0f);
    airport.AddBeveledBox({1180.0f, 17.0f, 60.0f}, {12.0f, 34.0f, 12.0f}, 0.0f);
    Silhouette(engine, "AirportSilhouette", Zone::Airport, airport, Color(0.6f, 0.62f, 0.66f, 1.0f));
    MeshBuilder hills;
    for (const Vector3& at : {Vector3{-300.0f, 0.0f, 900.0f}, Vector3{250.0f, 0.0f, 1500.0f}, Vector3{1400.0f, 0.0f, 850.0f},
                              Vector3{900.0f, 0.0f, 1550.0f}, Vector3{-250.0f, 0.0f, 1450.0f}}) {
        for (int layer = 0; layer < 3; ++layer) {
            const float size = 80.0f - 22.0f * static_cast<float>(layer);
            hills.AddBeveledBox(at + Vector3(0.0f, 3.0f + 6.0f * static_cast<float>(layer), 0.0f), {size, 6.0f, size}, 0.0f);
        }
    }
    Silhouette(engine, "OffroadSilhouette", Zone::Forest, hills, Color(0.36f, 0.44f, 0.3f, 1.0f));
}
}  // namespace

void SectorBorders::Build(Engine& engine)
{
    PropLibrary::BuildPools(engine);
    Border(engine, WorldLayout::kCityAirportBorder, true, CitySide(), AirportSide());
    Border(engine, WorldLayout::kCityOffroadBorder, false, CitySide(), OffroadSide());
    Border(engine, WorldLayout::kAirportOffroadBorder, false, AirportSide(), OffroadSide());
    BuildSilhouettes(engine);
    Farmland::Build(engine);
}
