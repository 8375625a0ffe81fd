/*
 * Puts up the city sector in one call and answers where a car starts and where the checkpoints
 * stand. BuildCity raises the streets, then the sky, then the layers of dressing, and ends by
 * handing the builder's materials to the asset pack. The two pose queries draw on constants and
 * the city plan and take no engine.
 */
#include "content/sectors/CitySector.h"

#include "content/sectors/SectorDressing.h"
#include "content/drive/ZoneGuidanceContent.h"
#include "content/city/BuildingDetails.h"
#include "content/city/CityDetails.h"
#include "content/props/CityProps.h"
#include "content/lighting/DayNightLooks.h"
#include "content/sectors/SectorKit.h"
#include "content/setup/HdAssetsPack.h"
#include "platform/engine.h"
#include "platform/rendering.h"

namespace {
// The city's warmer sun and paler sky, and a haze towards the sky's horizon colour that hides where the streets end.
void BuildSky(Engine& engine)
{
    SectorKit::SunAndSky(engine, Quaternion::Euler(50.0f, -35.0f, 0.0f), Color(0.32f, 0.55f, 0.9f, 1.0f),
                         Color(0.82f, 0.88f, 0.95f, 1.0f), Color(1.0f, 0.96f, 0.88f, 1.0f));
    RenderWorld* world = RenderWorld::Of(engine);
    // Without a render world the sun and sky call above has still been made; just the fog is left
    // out.
    if (!world) return;
    RenderSettings& look = world->settings();
    look.fog = true;
    look.fogMode = FogMode::Linear;
    look.fogColor = Color(0.8f, 0.86f, 0.93f, 1.0f);
    look.fogStartDistance = 250.0f;
    look.fogEndDistance = 1400.0f;
}
}  // namespace

Quaternion CitySector::SpawnRotation() { return Quaternion::LookRotation(kSpawnForward, Vector3::up()); }

std::vector<CityPose> CitySector::StreetCheckpoints() { return CityPlan::Instance().JunctionPoses(); }

void CitySector::BuildCity(Engine& engine)
{
    // Kept as a local to the end, since the last step reads its low materials.
    CityBuilder city(engine);
    city.Build();
    BuildSky(engine);
    SectorDressing::Build(engine);
    CityDetails::Build(engine);
    BuildingDetails::Build(engine);
    CityProps::Build(engine);
    DayNightLooks::Build(engine);
    ZoneGuidanceContent::BuildGarages(engine, Scenes::LA_02_SceneCITY);
    HdAssetsPack::AddCityLoaders(engine, city.LowMaterials());
}
