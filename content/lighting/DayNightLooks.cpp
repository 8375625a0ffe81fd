/*
 * Turns one table of four looks into what the day/night switcher works with: disabled reference
 * suns, fog and shade colours, sky cube maps and sun flares. Build starts from the switcher and
 * sun already in the scene, adds a second sun for the player car's layer, fills the switcher, then
 * creates the sky, the quality components and a NightLook. The order day, afternoon, night,
 * sunrise is shared by the table, the sky's texture slots, the flare list and the ambient array,
 * so an index must mean the same look in each.
 */
#include "content/lighting/DayNightLooks.h"

#include <algorithm>
#include <memory>

#include "content/cars/DrivableCarTemplates.h"
#include "content/lighting/NightLook.h"
#include "platform/engine.h"
#include "platform/layers.h"
#include "platform/light.h"
#include "platform/material.h"
#include "platform/rendering.h"
#include "platform/shader.h"
#include "platform/texture.h"
#include "platform/transform.h"
#include "world/lighting/LightMapGlobalSwitcherHD.h"
#include "platform/shader.h"
#include "world/quality/FlareTransition.h"
#include "world/quality/GenerateNeturalLUT.h"
#include "world/quality/ManagerParticleQuality.h"
#include "world/quality/ShadowQualityController.h"
#include "world/quality/WarmUpShaderVariants.h"
#include "world/quality/ZAV_LUT.h"

namespace {

// The table's rows are filled by position, so a field added or moved here has to be added or moved
// in all four rows too.
struct Look {
    const char* name;
    Vector3 sunAngles;   // Euler degrees of the sun's travel
    Color sunColor;
    float intensity;
    Color fog;
    // Becomes the switcher's shadow colour for this look.
    Color shade;
    // This and the next two colours go into the painted sky alone; fog and ambient are set
    // separately and do not follow them.
    Color zenith;
    Color horizon;
    Color ground;
    Color ambient;   // the sky's light on surfaces without baked light
};

// Day, afternoon, night, sunrise. The day sun stands in the south-east, so seen down the avenue eastwards the
// shadows fall back and to the left: the car's beside it, the south side's buildings' across the pavement.
const Look kLooks[4] = {
    {"Day", {33.0f, -46.0f, 0.0f}, {1.0f, 0.96f, 0.88f, 1.0f}, 1.0f, {0.78f, 0.84f, 0.92f, 1.0f},
     {0.52f, 0.58f, 0.72f, 1.0f}, {0.30f, 0.52f, 0.88f, 1.0f}, {0.80f, 0.87f, 0.95f, 1.0f}, {0.42f, 0.44f, 0.40f, 1.0f},
     {0.42f, 0.45f, 0.50f, 1.0f}},
    {"Afternoon", {22.0f, -80.0f, 0.0f}, {1.0f, 0.78f, 0.55f, 1.0f}, 0.85f, {0.86f, 0.72f, 0.60f, 1.0f},
     {0.50f, 0.45f, 0.55f, 1.0f}, {0.36f, 0.44f, 0.70f, 1.0f}, {0.98f, 0.72f, 0.48f, 1.0f}, {0.36f, 0.32f, 0.28f, 1.0f},
     {0.40f, 0.36f, 0.36f, 1.0f}},
    // A moon high in the south-west: a faint blue light, enough to read the shapes of the street.
    {"Night", {60.0f, -60.0f, 0.0f}, {0.45f, 0.55f, 0.85f, 1.0f}, 0.12f, {0.04f, 0.05f, 0.09f, 1.0f},
     {0.08f, 0.09f, 0.14f, 1.0f}, {0.01f, 0.015f, 0.05f, 1.0f}, {0.04f, 0.05f, 0.10f, 1.0f}, {0.02f, 0.02f, 0.03f, 1.0f},
     {0.06f, 0.07f, 0.11f, 1.0f}},
    {"Sunrise", {20.0f, 80.0f, 0.0f}, {1.0f, 0.72f, 0.62f, 1.0f}, 0.75f, {0.84f, 0.70f, 0.70f, 1.0f},
     {0.48f, 0.46f, 0.60f, 1.0f}, {0.40f, 0.50f, 0.78f, 1.0f}, {0.98f, 0.70f, 0.60f, 1.0f}, {0.34f, 0.30f, 0.30f, 1.0f},
     {0.38f, 0.36f, 0.40f, 1.0f}},
};

// A sky is painted pixel by pixel, four looks of six faces: 24,576 pixels at size 32, but 393,216
// at 128, sixteen times the work.
constexpr int kCubeSize = 32;
constexpr int kHdCubeSize = 128;

// Zenith to horizon above, the ground colour below; side faces' first row is their top.
Color SkyAt(const Look& look, float elevation)
{
    // The elevation is the y of a unit vector, -1 to 1. The ground colour is full from -0.25 down;
    // -0.1 gives 40% ground. At 0 both branches give the pure horizon colour, so no seam shows.
    if (elevation < 0.0f) return Color::Lerp(look.horizon, look.ground, std::min(1.0f, -elevation * 4.0f));
    // The zenith colour is full from 0.625, about 39 degrees up; 0.25 gives 40% zenith.
    return Color::Lerp(look.horizon, look.zenith, std::min(1.0f, elevation * 1.6f));
}

// Turns each pixel of each face into a direction from the cube's centre and colours it by the
// height of that direction alone.
std::shared_ptr<Cubemap> SkyCube(const Look& look, int size)
{
    auto cube = std::make_shared<Cubemap>(size);
    cube->SetName(std::string("Sky ") + look.name);
    for (int face = 0; face < 6; ++face) {
        const auto which = static_cast<CubemapFace>(face);
        for (int y = 0; y < size; ++y) {
            // The added half samples pixel centres: at size 32, row runs from 0.96875 at y 0 to
            // -0.96875 at y 31.
            const float row = 1.0f - 2.0f * (static_cast<float>(y) + 0.5f) / size;
            for (int x = 0; x < size; ++x) {
                const float column = 2.0f * (static_cast<float>(x) + 0.5f) / size - 1.0f;
                // One direction serves all four side faces, since the sky looks the same all
                // round; a colour that varied by compass direction would need one per face.
                Vector3 direction{1.0f, row, column};
                if (which == CubemapFace::PositiveY) direction = {column, 1.0f, row};
                if (which == CubemapFace::NegativeY) direction = {column, -1.0f, row};
                // Normalising gives the height on a sphere instead of on the cube. Without it the
                // whole top face would have y 1 and be one flat colour; with it, y falls to about
                // 0.58 towards the corners, where some horizon colour mixes in.
                cube->SetPixel(which, x, y, SkyAt(look, direction.normalized().y));
            }
        }
    }
    cube->Apply();
    return cube;
}

// Returns the holder, not the light, which hangs below it as a child.
Ref<GameObject> ReferenceLight(Engine& engine, const Look& look)
{
    GameObject& holder = engine.CreateGameObject(std::string("LightMaps_") + look.name);
    GameObject& lightObject = engine.CreateGameObject(std::string("Sun_") + look.name, holder.transform());
    lightObject.transform().SetRotation(Quaternion::Euler(look.sunAngles));
    Light& light = lightObject.AddComponent<Light>();
    light.SetType(LightType::Directional);
    light.SetColor(look.sunColor);
    light.SetIntensity(look.intensity);
    light.SetShadowStrength(0.85f);
    // Only a reference: it lights nothing itself.
    light.SetEnabled(false);
    return holder;
}

void BuildSky(Engine& engine, LightMapGlobalSwitcherHD& switcher)
{
    RenderWorld* world = RenderWorld::Of(engine);
    if (!world) return;
    // Set before the switcher's update, which would otherwise run with the previous skybox still
    // in place.
    world->settings().skybox = DayNightLooks::Sky(DayNightLooks::kSkyMaterial, kCubeSize);
    switcher.UpdateSkybox();
}

constexpr int kLutSize = 32;
constexpr float kInGameShadowDistance = 90.0f;   // metres, on the HD profiles while driving

// The city's grade: a touch warmer in the lights and cooler in the shade, with a gentle S-curve.
std::shared_ptr<Texture2D> GradedLut()
{
    // In an identity table each pixel holds the very colour it stands for, so grading the pixel
    // grades that input colour.
    std::shared_ptr<Texture2D> table = GenerateNeturalLUT::CreateIdentityLut(kLutSize);
    // The curve keeps 0, 0.5 and 1 where they are and spreads the values between: 0.25 drops to
    // about 0.239, 0.75 rises to about 0.761. The clamp catches channels that the warm shift
    // pushed outside 0 to 1.
    const auto curve = [](float v) { return std::clamp(v + 0.12f * v * (1.0f - v) * (2.0f * v - 1.0f), 0.0f, 1.0f); };
    for (int y = 0; y < table->height(); ++y) {
        for (int x = 0; x < table->width(); ++x) {
            const Color c = table->GetPixel(x, y);
            const float light = (c.r + c.g + c.b) / 3.0f;
            // Brightness 0.4 is the turning point. White gets +0.018, added to red and taken from
            // blue; black gets -0.012, which works the other way and cools it.
            const float warm = 0.03f * (light - 0.4f);
            table->SetPixel(x, y, {curve(c.r + warm), curve(c.g), curve(c.b - warm), 1.0f});
        }
    }
    table->Apply(false);
    table->SetName("CityGrade");
    return table;
}

constexpr float kFlareDistance = 4000.0f;   // metres towards each look's sun

// One sun flare per look, far out towards that look's sun and tinted by it; the transition fades them in turn.
void BuildSunFlares(Engine& engine, GameObject& hooks)
{
    FlareTransition& transition = hooks.AddComponent<FlareTransition>();
    // Pointers to the transition's own members, in the order of kLooks, so the loop below fills
    // them in place.
    FlareTransition::FlareCfg* cfgs[4] = {&transition.dayFlare, &transition.afternoonFlare, &transition.nightFlare,
                                          &transition.sunriseFlare};
    for (int i = 0; i < 4; ++i) {
        const Look& look = kLooks[i];
        GameObject& object = engine.CreateGameObject(std::string("SunFlare_") + look.name);
        const Quaternion sun = Quaternion::Euler(look.sunAngles);
        // Forward is the way the light travels, so the flare goes the opposite way. The day sun's
        // 33 degrees put it about 2,180 m above the origin.
        object.transform().SetPosition(-(sun * Vector3::forward()) * kFlareDistance);
        Light& tint = object.AddComponent<Light>();
        tint.SetType(LightType::Directional);
        tint.SetColor(look.sunColor);
        tint.SetEnabled(false);   // only the flare's colour
        LensFlare& flare = object.AddComponent<LensFlare>();
        // Index 2 is the night look, whose flare is kept to about a third of the others'
        // brightness.
        flare.SetBrightness(i == 2 ? 0.35f : 1.0f);
        cfgs[i]->lensFlare = flare;
        object.SetActive(false);
    }
}

// Built inactive, so each component wakes with its values in place.
void BuildQualityHooks(Engine& engine)
{
    GameObject& hooks = engine.CreateGameObject("QualityHooks");
    hooks.SetActive(false);
    ZAV_LUT& grading = hooks.AddComponent<ZAV_LUT>();
    // The neutral and the graded table are made at the same size, so their entries match one to
    // one.
    grading.lutNeutralTexture = GenerateNeturalLUT::CreateIdentityLut(kLutSize);
    grading.lutTexture = GradedLut();
    hooks.AddComponent<ShadowQualityController>().amount = kInGameShadowDistance;
    hooks.AddComponent<ManagerParticleQuality>();
    BuildSunFlares(engine, hooks);
    WarmUpShaderVariants& warmUp = hooks.AddComponent<WarmUpShaderVariants>();
    warmUp.collection = std::make_shared<ShaderVariantCollection>();
    warmUp.collection->SetName("CityVariants");
    warmUp.warmUpProfiles = {PerformanceProfileRuntime::PerfomanceProfiles::High,
                             PerformanceProfileRuntime::PerfomanceProfiles::Ultra};
    hooks.SetActive(true);
}

}  // namespace

std::shared_ptr<Material> DayNightLooks::Sky(const std::string& name, int cubeSize)
{
    auto sky = std::make_shared<Material>(std::make_shared<Shader>("Skybox/Cubemap"));
    sky->SetName(name);
    const char* slots[4] = {"_Cube1", "_Cube2", "_Cube3", "_Cube4"};
    // Slots follow the table's order, so _Cube3 holds the night.
    for (int i = 0; i < 4; ++i) sky->SetTexture(slots[i], SkyCube(kLooks[i], cubeSize));
    sky->SetColor("_Tint", Color(0.5f, 0.5f, 0.5f, 0.5f));
    sky->SetFloat("_Exposure", 1.0f);
    return sky;
}

std::shared_ptr<Material> DayNightLooks::HdSky()
{
    return Sky(kHdSkyMaterial, kHdCubeSize);
}

void DayNightLooks::Build(Engine& engine)
{
    LightMapGlobalSwitcherHD* found = engine.FindObjectOfType<LightMapGlobalSwitcherHD>();
    // The sun comes from the switcher's own field, which therefore has to be set before Build is
    // called.
    Light* sunLight = found ? found->realTimeEnvironmetLight.get() : nullptr;
    if (!sunLight) return;
    LightMapGlobalSwitcherHD& switcher = *found;
    Light& sun = *sunLight;
    const Look& day = kLooks[0];
    sun.transform().SetRotation(Quaternion::Euler(day.sunAngles));
    sun.SetShadows(LightShadows::Soft);
    sun.SetShadowStrength(0.85f);
    // The two suns split the scene by layer: this one leaves out the player's car and carSun
    // lights nothing else, so no surface gets both.
    sun.SetCullingMask(~LayerBit(DrivableCars::kPlayerLayer));
    GameObject& carSunObject = engine.CreateGameObject("Sun_Cars");
    // Copied after the sun was turned above, so car and street start out lit from the same side.
    carSunObject.transform().SetRotation(sun.transform().rotation());
    Light& carSun = carSunObject.AddComponent<Light>();
    carSun.SetType(LightType::Directional);
    carSun.SetColor(day.sunColor);
    carSun.SetCullingMask(LayerBit(DrivableCars::kPlayerLayer));
    switcher.realTimeEnvironmetLight = sun;
    switcher.carRealTimeEnvironmentLight = carSun;
    // The switcher has a separate field per look, so the index is written out: 1 is afternoon, 2
    // night and 3 sunrise, here and in the fog and shade groups below.
    switcher.dayLightmapObjects = ReferenceLight(engine, kLooks[0]);
    switcher.afternoonLightMapObjects = ReferenceLight(engine, kLooks[1]);
    switcher.nightLightmapObjects = ReferenceLight(engine, kLooks[2]);
    switcher.sunriseLightmapObjects = ReferenceLight(engine, kLooks[3]);
    switcher.colorDayFog = kLooks[0].fog;
    switcher.colorAfternoonFog = kLooks[1].fog;
    switcher.colorNightFog = kLooks[2].fog;
    switcher.colorSunriseFog = kLooks[3].fog;
    switcher.colorDayShadow = kLooks[0].shade;
    switcher.colorAfternoonShadow = kLooks[1].shade;
    switcher.colorNightShadow = kLooks[2].shade;
    switcher.colorSunriseShadow = kLooks[3].shade;
    // Comes after the suns and colours because it calls into the switcher, which should have its
    // fields filled by then.
    BuildSky(engine, switcher);
    BuildQualityHooks(engine);
    NightLook& night = engine.CreateGameObject("NightLook").AddComponent<NightLook>();
    night.drivesAmbient = true;
    // Has to be filled before NightLook::Start runs, as that applies the day entry straight away.
    for (int i = 0; i < 4; ++i) night.ambient[static_cast<std::size_t>(i)] = kLooks[i].ambient;
}
