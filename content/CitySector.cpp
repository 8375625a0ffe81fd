/*
 * Assembles the city sector by running a series of builders on one engine: the streets first, then
 * the sun and sky, then dressing, details, props and the day/night looks. It also answers where
 * the car faces at the spawn and which junction poses serve as checkpoints, the latter taken
 * straight from the shared city plan.
 */
#include "content/CitySector.h"

#include <memory>

#include "content/SectorDressing.h"
#include "content/city/CityDetails.h"
#include "content/props/CityProps.h"
#include "content/lighting/DayNightLooks.h"
#include "platform/engine.h"
#include "platform/light.h"
#include "platform/rendering.h"
#include "world/lighting/LightMapGlobalSwitcherHD.h"

namespace {
// The sun, the sky and the ambient light; the renderer's scene look is left alone when there is no renderer.
void BuildSky(Engine& engine)
{
    GameObject& sunObject = engine.CreateGameObject("Sun");
    sunObject.transform().SetRotation(Quaternion::Euler(50.0f, -35.0f, 0.0f));
    Light& sun = sunObject.AddComponent<Light>();
    // The switcher sits on the sun's own object and is handed that same light.
    sunObject.AddComponent<LightMapGlobalSwitcherHD>().realTimeEnvironmetLight = sun;
    sun.SetType(LightType::Directional);
    sun.SetColor(Color(1.0f, 0.96f, 0.88f, 1.0f));
    sun.SetIntensity(1.0f);
    sun.SetShadows(LightShadows::Soft);
    RenderWorld* world = RenderWorld::Of(engine);
    // Without a renderer there are no settings to fill in, but the sun and its switcher already
    // exist by now.
    if (!world) return;
    RenderSettings& look = world->settings();
    auto sky = std::make_shared<Material>(std::make_shared<Shader>("Skybox/Gradient"));
    sky->SetColor("_TopColor", Color(0.32f, 0.55f, 0.9f, 1.0f));
    sky->SetColor("_BottomColor", Color(0.82f, 0.88f, 0.95f, 1.0f));
    look.skybox = sky;
    look.ambientLight = Color(0.42f, 0.45f, 0.5f, 1.0f);
    look.fog = true;   // haze towards the sky's horizon colour hides where the streets end
    look.fogMode = FogMode::Linear;
    look.fogColor = Color(0.8f, 0.86f, 0.93f, 1.0f);
    // Linear fog leaves everything nearer than 250 clear and hides everything beyond 1400;
    // halfway, at 825, it covers half.
    look.fogStartDistance = 250.0f;
    look.fogEndDistance = 1400.0f;
    look.sun = sun;
}
}  // namespace

Quaternion CitySector::SpawnRotation() { return Quaternion::LookRotation(kSpawnForward, Vector3::up()); }

std::vector<CityPose> CitySector::StreetCheckpoints() { return CityPlan::Instance().JunctionPoses(); }

void CitySector::BuildCity(Engine& engine)
{
    CityBuilder(engine).Build();
    // Runs ahead of the later builders, so the sun and its switcher are in the scene when they
    // start.
    BuildSky(engine);
    SectorDressing::Build(engine);
    CityDetails::Build(engine);
    CityProps::Build(engine);
    DayNightLooks::Build(engine);
}
