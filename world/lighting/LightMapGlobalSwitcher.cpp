/*
 * Runs a day/night look with two keys for one main switcher, to which additive scenes append their
 * night lightmaps. Awake claims the static instance; Start then collects the reference lights,
 * makes the car light, binds the property blocks and creates the clock. Each Update first sends
 * the present lerpDayNight to the shaders and then advances the clock, so a new value shows one
 * frame later. Additive switchers register in Start, keep the returned start index and use it in
 * OnDestroy to take their textures out again.
 */
#include "world/lighting/LightMapGlobalSwitcher.h"

#include <algorithm>
#include <cmath>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/renderer.h"
#include "platform/rendering.h"
#include "platform/shader_globals.h"
#include "platform/texture.h"
#include "platform/transform.h"
#include "world/lighting/LerpUtils.h"

namespace {

// For this many updates the shader values are written even if the blend has not moved.
constexpr int kWarmUpFrames = 100;

struct LightIds {
    const char* direction;
    const char* colour;
};

}  // namespace

RenderWorld* LightMapGlobalSwitcher::World() const { return RenderWorld::Of(engine()); }

void LightMapGlobalSwitcher::Awake()
{
    if (sceneIsAdditive) return;
    // The first main switcher keeps the slot and a later one destroys itself. Additive switchers
    // never claim it.
    if (_instance && _instance.get() != this) {
        engine().Destroy(*this);
        return;
    }
    _instance = this;
}

void LightMapGlobalSwitcher::Start()
{
    if (sceneIsAdditive) {
        StartAdditive();
        return;
    }
    // A duplicate rejected by Awake must not set anything up, even if its Start still runs.
    if (_instance.get() == this) StartMain();
}

void LightMapGlobalSwitcher::StartAdditive()
{
    LightMapGlobalSwitcher* main = instance();
    // The start index is kept so that OnDestroy can name the same range; it stays -1 if nothing
    // was lent.
    if (main && !nightLightmapColor.empty()) lightMapStartIndex = main->AddLightMaps(nightLightmapColor);
    if (Light* own = realTimeCar_Light.get()) own->SetEnabled(false);
}

void LightMapGlobalSwitcher::StartMain()
{
    // The order matters: SetUpCarLight falls back on the car lights that this call fills in.
    TakeReferenceLights();
    SetUpCarLight();
    SetPropertyBlocks();
    // The reference lights serve as sources of values, so their objects are switched off and do
    // not light the scene themselves.
    for (Light* reference : {dayLight.get(), nightLight.get()}) {
        if (reference) reference->gameObject().SetActive(false);
    }
    lerpDayNight = 0.0f;
    dayNightManager = std::make_unique<DayNightManager>(kDayDuration, kNightDuration, kTransitionDuration);
}

// Settings not given in the scene come from the built-in reference-light objects (their prototypes, never placed).
void LightMapGlobalSwitcher::TakeReferenceLights()
{
    const auto load = [this](const char* name) -> RealTimeLightSettings* {
        if (!engine().HasTemplate(name)) return nullptr;
        GameObject* prototype = engine().LoadTemplate(name);
        return prototype ? prototype->GetComponentInChildren<RealTimeLightSettings>(true) : nullptr;
    };
    // Settings assigned in the scene win; the templates fill the gaps.
    if (!realTimeLightSettings) realTimeLightSettings = load(kSceneLightsResource);
    if (!carRealTimeSettings) carRealTimeSettings = load(kCarLightsResource);
    if (const RealTimeLightSettings* world = realTimeLightSettings.get()) {
        dayLight = world->dayLight;
        nightLight = world->nightLight;
    }
    if (const RealTimeLightSettings* cars = carRealTimeSettings.get()) {
        dayLight_car = cars->dayLight;
        nightLight_car = cars->nightLight;
    }
}

void LightMapGlobalSwitcher::SetUpCarLight()
{
    if (!carLightsSettings_compatible.day) carLightsSettings_compatible.day = dayLight_car;
    if (!carLightsSettings_compatible.night) carLightsSettings_compatible.night = nightLight_car;
    if (!realTimeCar_Light) {
        Light& made = engine().CreateGameObject("realTimeCarLight").AddComponent<Light>();
        made.SetType(LightType::Directional);
        realTimeCar_Light = made;
    }
    realTimeCar_Light->SetCullingMask(carLightLayer_compatible);
}

void LightMapGlobalSwitcher::SetPropertyBlocks()
{
    RenderWorld* world = World();
    if (!world) return;
    const std::size_t count = world->lightmaps().lightmaps().size();
    if (count == 0) return;
    // All blocks are rebuilt from empty, so a lightmap without a night texture loses one it had
    // before.
    propertyBlocks.assign(count, MaterialPropertyBlock{});
    for (std::size_t i = 0; i < count && i < nightLightmapColor.size(); ++i) {
        if (nightLightmapColor[i]) propertyBlocks[i].SetTexture("_NightLM", nightLightmapColor[i]);
    }
    for (Renderer* renderer : engine().FindObjectsOfType<Renderer>()) {
        const int index = renderer->lightmapIndex();
        // Renderers with a negative index, one above 255 or one past the lightmap table keep the
        // block they have.
        if (index >= 0 && index <= 255 && static_cast<std::size_t>(index) < count) {
            renderer->SetPropertyBlock(propertyBlocks[static_cast<std::size_t>(index)]);
        }
    }
}

void LightMapGlobalSwitcher::Update()
{
    // The clock exists only after StartMain, so a rejected duplicate does nothing here.
    if (sceneIsAdditive || !dayNightManager) return;
    UpdateLightValues();
    if (_updateRealTime) {
        dayNightManager->Update(engine().time().deltaTime());
        lerpDayNight = dayNightManager->GetDayNightTime();
    } else if (!_updateManual) {
        lerpDayNight = 0.0f;
    }
    firstFrames = std::min(firstFrames + 1.0f, static_cast<float>(kWarmUpFrames));
}

void LightMapGlobalSwitcher::UpdateLightValues()
{
    // The last value changes only on a write, so slow drift adds up: steps of 0.0004 are sent on
    // the third, at 0.0012. A last value of -1 forces a write, as it is at least 1 away from a
    // blend in 0..1.
    if (firstFrames >= kWarmUpFrames && std::abs(lerpDayNight - lastFrame_lerpDayNight) <= 0.001f) return;
    RenderWorld* world = World();
    if (!world) return;
    ShaderGlobals& globals = world->shaderGlobals();
    const float blend = std::clamp(lerpDayNight, 0.0f, 1.0f);
    globals.SetGlobalColor("_AmbientColorCar", Color::LerpUnclamped(colorDayAmbient_comp, colorNightAmbient_comp, blend));
    Light* carLight = realTimeCar_Light.get();
    if (carLightsSettings_compatible.AllLightsIsSetUp() && carLight) {
        const auto pair = carLightsSettings_compatible.GetLights(false);
        LerpUtils::Lerp2DirLights(pair[0], pair[1], lerpDayNight, carLight);
        carLightRotation = carLight->transform().rotation();
    }
    globals.SetGlobalFloat("_lerpDayNight", lerpDayNight);
    const std::pair<Light*, LightIds> lights[] = {
        {dayLight.get(), {"_LightDirection", "_LightColor"}},
        {nightLight.get(), {"_LightDirection_night", "_LightColor_night"}},
        {dayLight_car.get(), {"_LightDirection_car", "_LightColor_car"}},
        {nightLight_car.get(), {"_LightDirection_night_car", "_LightColor_night_car"}}};
    for (const auto& [light, ids] : lights) {
        if (!light) continue;
        // The shaders receive the direction towards the light, the reverse of its forward axis.
        const Vector3 towards = -light->transform().forward();
        // Intensity is multiplied into the colour because no separate global carries it.
        const Color colour = light->color() * light->intensity();
        globals.SetGlobalVector(ids.direction, Vector4(towards.x, towards.y, towards.z, 0.0f));
        globals.SetGlobalVector(ids.colour, Vector4(colour.r, colour.g, colour.b, colour.a));
    }
    lastFrame_lerpDayNight = lerpDayNight;
}

void LightMapGlobalSwitcher::ForceDay()
{
    // Pair each call with one RestoreDayNightCicle, since these saved values are overwritten on
    // every call.
    last_lerpDayNight = lerpDayNight;
    last_updateRealTime = _updateRealTime;
    _updateRealTime = false;
    lerpDayNight = 0.0f;
    if (RenderWorld* world = World()) world->shaderGlobals().SetGlobalFloat("_lerpDayNight", 0.0f);
    // Makes the next UpdateLightValues write the lights and colours too, not just the float set
    // above.
    lastFrame_lerpDayNight = -1.0f;
}

void LightMapGlobalSwitcher::RestoreDayNightCicle()
{
    lerpDayNight = last_lerpDayNight;
    _updateRealTime = last_updateRealTime;
    SetPropertyBlocks();
}

Vector3 LightMapGlobalSwitcher::GetLightDirection() const
{
    const Light* day = dayLight.get();
    const Light* night = nightLight.get();
    if (!day || !night) return Vector3{};
    const float t = std::clamp(lerpDayNight, 0.0f, 1.0f);
    // The blended vector is not normalised, so between the keys it can be shorter than 1. If
    // either light is missing the result is the zero vector.
    return -Vector3::LerpUnclamped(day->transform().forward(), night->transform().forward(), t);
}

int LightMapGlobalSwitcher::AddLightMaps(const LightmapSet& newNightTextures)
{
    // Night texture i belongs to engine lightmap i. With 4 textures present, the new ones begin at
    // 4.
    const int start = static_cast<int>(nightLightmapColor.size());
    nightLightmapColor.insert(nightLightmapColor.end(), newNightTextures.begin(), newNightTextures.end());
    SetPropertyBlocks();
    lastFrame_lerpDayNight = -1.0f;
    return start;
}

void LightMapGlobalSwitcher::RemoveLightMaps(int start, int lenght)
{
    const int size = static_cast<int>(nightLightmapColor.size());
    const int first = std::clamp(start, 0, size);
    // The range is cut to what exists: with 6 textures, start 4 and lenght 5 give 4 to 6, so two
    // go. A negative lenght removes nothing.
    const int last = std::clamp(start + std::max(lenght, 0), first, size);
    nightLightmapColor.erase(nightLightmapColor.begin() + first, nightLightmapColor.begin() + last);
}

void LightMapGlobalSwitcher::OnDestroy()
{
    if (!sceneIsAdditive) {
        // A duplicate being destroyed must leave the slot of the real main switcher alone.
        if (_instance.get() == this) _instance = nullptr;
        return;
    }
    LightMapGlobalSwitcher* main = instance();
    if (main && !nightLightmapColor.empty() && lightMapStartIndex >= 0) {
        main->RemoveLightMaps(lightMapStartIndex, static_cast<int>(nightLightmapColor.size()));
    }
}
