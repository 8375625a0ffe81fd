#include "content/sectors/SectorBorders.h"

#include <string>

#include "content/WorldLayout.h"
#include "content/props/PropLibrary.h"
#include "frame/Scenes.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/physics_collider.h"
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
}  // namespace

void SectorBorders::Build(Engine& engine)
{
    PropLibrary::BuildPools(engine);
    Border(engine, WorldLayout::kCityAirportBorder, true, CitySide(), AirportSide());
    Border(engine, WorldLayout::kCityOffroadBorder, false, CitySide(), OffroadSide());
    Border(engine, WorldLayout::kAirportOffroadBorder, false, AirportSide(), OffroadSide());
}
