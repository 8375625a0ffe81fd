/*
 * Turns the clock's blend, a fixed look or a hand-set position into lightmap pairs, sky cubes,
 * fog, shadow colours and sun lights. LerpDayNight with isSunrise is the basic state; Recompute
 * derives from it the position LerpDayNighNormalized (0..1 round the cycle) and LerpLM, the
 * progress inside one quarter. SetDirectionalLightValues sends the continuous values when the
 * blend moves, while UpdatePropertyBlocks swaps the texture pairs when the state or look changes.
 * Additive scenes append their lightmap sets to the main instance and withdraw them when
 * destroyed.
 */
#include "world/lighting/LightMapGlobalSwitcherHD.h"

#include <algorithm>
#include <cmath>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/rendering.h"
#include "platform/scene_manager.h"
#include "platform/shader_globals.h"
#include "platform/texture.h"
#include "platform/transform.h"
#include "world/lighting/LerpUtils.h"
#include "world/quality/PerformanceManager.h"
#include "world/quality/ShadowModule.h"

namespace {

using State = DayNightManagerHD::DayNightState;
using Force = DayNightManagerHD::ForceCycleState;

// The scene listener is a lambda, so OnDisable needs this explicit key to remove it.
constexpr std::uint64_t kActiveSceneListener = 1;

Light* LightOf(const Ref<GameObject>& object)
{
    GameObject* present = object.get();
    return present ? present->GetComponentInChildren<Light>() : nullptr;
}

// The state that lies at a hand-set position; unchanged at 1 and outside 0..1.
State StateAt(float n, State unchanged)
{
    // The exact keys are the settled states and come first; a position between them is a
    // transition, so 0.3 gives AfternoonToNight.
    if (n == 0.0f) return State::Day;
    if (n == 0.25f) return State::Afternoon;
    if (n == 0.5f) return State::Night;
    if (n == 0.75f) return State::Sunrise;
    if (n > 0.0f && n < 0.25f) return State::DayToAfternoon;
    if (n > 0.25f && n < 0.5f) return State::AfternoonToNight;
    if (n > 0.5f && n < 0.75f) return State::NightToSunrise;
    if (n > 0.75f && n < 1.0f) return State::SunriseToDay;
    return unchanged;
}

}  // namespace

float LightMapGlobalSwitcherHD::GetLerpDayNighNormalized(float lerpDayNight, bool sunrise)
{
    // Each blend between 0 and 1 occurs twice in a cycle, and sunrise tells the two apart: 0.6
    // maps to 0.3 on the way to night and to 0.7 on the way back. Blend 0 gives position 0 in both
    // halves, never 1.
    if (lerpDayNight == 0.0f) return 0.0f;
    if (lerpDayNight == 0.5f && !sunrise) return 0.25f;
    if (lerpDayNight == 1.0f) return 0.5f;
    if (lerpDayNight == 0.5f) return 0.75f;
    return sunrise ? 1.0f - lerpDayNight * 0.5f : lerpDayNight * 0.5f;
}

int LightMapGlobalSwitcherHD::QuarterOf(float n)
{
    if (n < 0.0f || n > 1.0f) return -1;
    // Position 0.3 gives floor(1.2) = 1. Position 1 would give 4 and is held in the last quarter.
    return std::min(3, static_cast<int>(std::floor(n * 4.0f)));
}

void LightMapGlobalSwitcherHD::Recompute()
{
    // The position has to be derived first, as LerpLM is its fraction within a quarter: position
    // 0.3 scales to 1.2 and leaves 0.2. On a key the fraction is 0, the start of the next quarter.
    LerpDayNighNormalized = GetLerpDayNighNormalized(LerpDayNight, isSunrise);
    const float scaled = LerpDayNighNormalized * 4.0f;
    LerpLM = scaled - std::floor(scaled);
}

RenderWorld* LightMapGlobalSwitcherHD::World() const { return RenderWorld::Of(gameObject().engine()); }

void LightMapGlobalSwitcherHD::Awake()
{
    // An additive switcher skips the base Awake, and likewise the base OnDestroy, to stay out of
    // the singleton handling.
    if (!sceneIsAdditive) SceneSingleton::Awake();
}

void LightMapGlobalSwitcherHD::Start()
{
    if (sceneIsAdditive) {
        StartAdditive();
        return;
    }
    StartMain();
}

void LightMapGlobalSwitcherHD::StartMain()
{
    // -1 lies outside the blend's range, so the next SetDirectionalLightValues passes its change
    // test.
    lastFrame_lerpDayNight = -1.0f;
    envLightsSettings.day = LightOf(dayLightmapObjects);
    envLightsSettings.afternoon = LightOf(afternoonLightMapObjects);
    envLightsSettings.night = LightOf(nightLightmapObjects);
    envLightsSettings.sunrise = LightOf(sunriseLightmapObjects);
    // GetLightDirection indexes this array by the nearest key: 0 day, 1 afternoon, 2 night, 3
    // sunrise.
    envLights = {envLightsSettings.day, envLightsSettings.afternoon, envLightsSettings.night, envLightsSettings.sunrise};
    LerpDayNight = 0.0f;
    isSunrise = false;
    Recompute();
    clock = std::make_unique<DayNightManagerHD>(stateDurations);
    // The chosen look is applied before the final SetPropertyBlocks, which builds its pairs from
    // the position set here.
    ForceCycle(forceCycleState);
    Subscribe();
    UpdatePerfomanceProfile();
    SetPropertyBlocks();
}

void LightMapGlobalSwitcherHD::Subscribe()
{
    // The flag pairs this with OnDisable, so the listeners are added once and removed once.
    if (subscribed) return;
    subscribed = true;
    DayNightManagerHD::StateChanged.Add(this, &LightMapGlobalSwitcherHD::UpdatePropertyBlocks);
    PerformanceManager::OnPerformanceProfileChanged.Add(this, &LightMapGlobalSwitcherHD::UpdatePerfomanceProfile);
    engine().scenes().activeSceneChanged.Add(*this, kActiveSceneListener, [this](Scene, Scene) {
        // The sky material is read from the render settings, so the cube pair is fetched again
        // after the active scene changes.
        UpdateSkybox();
        UpdatePropertyBlocks(State::IsNotPlayMode);
    });
}

// A sector lends its sets only when all three are complete; its own sun goes off either way.
void LightMapGlobalSwitcherHD::StartAdditive()
{
    LightMapGlobalSwitcherHD* main = instance();
    const auto complete = [](const LightmapSet& set) {
        // An empty set would pass none_of, so emptiness is tested separately.
        return !set.empty() && std::none_of(set.begin(), set.end(), [](const auto& texture) { return !texture; });
    };
    if (main && main != this && complete(nightLightmapColor) && complete(afternoon_LightmapColor) &&
        complete(sunrise_LightmapColor)) {
        lightMapStartIndex = main->AddLightMaps(gameObject().scene(), nightLightmapColor, afternoon_LightmapColor,
                                                sunrise_LightmapColor);
        // AddLightMaps has rebuilt the blocks, and the registered renderers still have to be given
        // theirs.
        main->RefreshRenders();
    }
    if (Light* own = realTimeEnvironmetLight.get()) own->SetEnabled(false);
}

void LightMapGlobalSwitcherHD::Update()
{
    if (sceneIsAdditive) return;
    UpdatePlayMode();
}

void LightMapGlobalSwitcherHD::UpdatePlayMode()
{
    // Runs before the clock moves, so it sends the blend worked out in the previous frame.
    SetDirectionalLightValues();
    if (_updateRealTime && forceCycleState == Force::Cycle) {
        // May raise StateChanged, in which case UpdatePropertyBlocks runs inside this call, before
        // the values below are read.
        DayNightManagerHD::Update(engine().time().deltaTime());
        LerpDayNight = DayNightManagerHD::GetDayNightTime();
        currentTransitionState = manualState = DayNightManagerHD::GetState();
        isSunrise = DayNightManagerHD::IsSunrise();
        Recompute();
        // Also on the first running frame after a fixed look: the look's pairs must not outlast it.
        if (last_forceCycleState != static_cast<int>(Force::Cycle) || !cycleRanLastFrame) {
            UpdatePropertyBlocks(State::IsNotPlayMode);
        }
        cycleRanLastFrame = true;
    } else {
        cycleRanLastFrame = false;
        // Runs every frame without the cycle; a fixed look already in force returns early. If the
        // state is Cycle but _updateRealTime is off, this turns it on and the clock resumes in the
        // next frame.
        ForceCycle(forceCycleState);
        if (forceCycleState == Force::ManualCycle) {
            // The hand-set position is the input here. Recompute would overwrite it, for instance
            // turning 1 into 0, so LerpLM alone is derived.
            const float scaled = LerpDayNighNormalized * 4.0f;
            LerpLM = scaled - std::floor(scaled);
        } else {
            Recompute();
        }
        // Coming from the running cycle, the pairs are rebuilt once for the look that replaces it.
        if (last_forceCycleState == static_cast<int>(Force::Cycle)) UpdatePropertyBlocks(State::IsNotPlayMode);
    }
    last_forceCycleState = static_cast<int>(forceCycleState);
}

void LightMapGlobalSwitcherHD::ForceCycle(ForceCycleState cycle)
{
    // Remembers the last blend of the running clock for RestoreDayNightCicle. Fixed and manual
    // looks clear the flag, so later calls do not overwrite it with their own values.
    if (_updateRealTime) {
        last_lerpDayNight = LerpDayNight;
        last_isSunrise = isSunrise;
        Recompute();
    }
    switch (cycle) {
    case Force::Day:
    case Force::Afternoon:
    case Force::Night:
    case Force::Sunrise: {
        const auto look = static_cast<State>(static_cast<int>(cycle));
        // Keeps the per-frame call from rebuilding the textures of a look already shown.
        if (currentTransitionState == look) break;
        // Afternoon and sunrise share blend 0.5 and differ in isSunrise, from which Recompute gets
        // position 0.25 or 0.75.
        LerpDayNight = cycle == Force::Day ? 0.0f : (cycle == Force::Night ? 1.0f : 0.5f);
        isSunrise = cycle == Force::Sunrise;
        currentTransitionState = manualState = look;
        Recompute();
        _updateRealTime = false;
        lastFrame_lerpDayNight = -1.0f;
        UpdatePropertyBlocks(State::IsNotPlayMode);
        break;
    }
    case Force::ManualCycle: {
        // This value equals no fixed look, so a later switch to one passes the early exit above.
        currentTransitionState = State::IsNotPlayMode;
        _updateRealTime = false;
        const float n = LerpDayNighNormalized;
        manualState = StateAt(n, manualState);
        // Inside one state the texture pair stays the same, so a rebuild is needed only when the
        // position enters another state.
        if (manualState != last_manualState) UpdatePropertyBlocks(State::IsNotPlayMode);
        isSunrise = !(n >= 0.0f && n < 0.5f);
        // The reverse of GetLerpDayNighNormalized: position 0.3 gives 2 × 0.3 = 0.6, and position
        // 0.7 gives 2 × 0.3 = 0.6 with isSunrise set. Position 0.5 counts as the second half, with
        // blend 1.
        LerpDayNight = isSunrise ? 2.0f * (1.0f - n) : 2.0f * n;
        lastFrame_lerpDayNight = -1.0f;
        break;
    }
    case Force::Cycle:
        _updateRealTime = true;
        manualState = currentTransitionState;
        break;
    }
    last_manualState = manualState;
}

void LightMapGlobalSwitcherHD::RestoreDayNightCicle()
{
    // Brings back the blend saved by ForceCycle; forceCycleState is left alone and still decides
    // what the next Update does.
    LerpDayNight = last_lerpDayNight;
    isSunrise = last_isSunrise;
    Recompute();
    UpdatePropertyBlocks(State::IsNotPlayMode);
}

void LightMapGlobalSwitcherHD::UpdatePropertyBlocks(DayNightState state)
{
    // IsNotPlayMode asks for a rebuild from the values already held; a real state means the clock
    // has changed and its blend is read first.
    if (state != State::IsNotPlayMode) {
        // The half of the cycle comes from the clock too: a reset may jump into the other half.
        LerpDayNight = DayNightManagerHD::GetDayNightTime();
        isSunrise = DayNightManagerHD::IsSunrise();
        Recompute();
    }
    // The blocks must be built before RefreshRenders hands them to the renderers.
    SetPropertyBlocks();
    UpdateSkybox();
    RefreshRenders();
}

const LightMapGlobalSwitcherHD::LightmapSet* LightMapGlobalSwitcherHD::SetOfQuarter(int quarter, bool to) const
{
    // Day is the engine's own list: null here, looked up per index.
    static const std::array<std::array<int, 2>, 4> pairs{{{0, 1}, {1, 2}, {2, 3}, {3, 0}}};
    // Each row holds the start and end key of a quarter: quarter 1 runs from afternoon to night,
    // quarter 3 from sunrise back to day. The check also guards the array index against -1.
    if (quarter < 0) return nullptr;
    switch (pairs[static_cast<std::size_t>(quarter)][to ? 1 : 0]) {
    case 1: return &afternoon_LightmapColor;
    case 2: return &nightLightmapColor;
    case 3: return &sunrise_LightmapColor;
    default: return nullptr;
    }
}

std::shared_ptr<Texture> LightMapGlobalSwitcherHD::DayLightmap(std::size_t index) const
{
    const RenderWorld* world = World();
    if (!world) return nullptr;
    // The cast just reaches the non-const accessor; the table is only read.
    const auto& table = const_cast<RenderWorld*>(world)->lightmaps().lightmaps();
    return index < table.size() ? table[index].lightmapColor : nullptr;
}

void LightMapGlobalSwitcherHD::SetPropertyBlocks()
{
    RenderWorld* world = World();
    if (!world) return;
    const std::size_t count = world->lightmaps().lightmaps().size();
    const int quarter = QuarterOf(LerpDayNighNormalized);
    // Starting from empty blocks drops the textures of the previous quarter.
    propertyBlocks.assign(count, MaterialPropertyBlock{});
    const auto pick = [&](bool to, std::size_t i) -> std::shared_ptr<Texture> {
        if (quarter < 0) return nullptr;
        // Day opens quarter 0 and closes quarter 3; in both places its texture comes from the
        // engine's list.
        const bool day = (quarter == 0 && !to) || (quarter == 3 && to);
        if (day) return DayLightmap(i);
        const LightmapSet* set = SetOfQuarter(quarter, to);
        return set && i < set->size() ? (*set)[i] : nullptr;
    };
    for (std::size_t i = 0; i < count; ++i) {
        // At position 0.3 this is the afternoon texture and "_LM_02" the night one. A missing
        // texture leaves its property unset.
        if (auto from = pick(false, i)) propertyBlocks[i].SetTexture("_LM_01", std::move(from));
        if (auto to = pick(true, i)) propertyBlocks[i].SetTexture("_LM_02", std::move(to));
    }
    // Sent together with the new pair, so that it is not blended with the progress of the old
    // quarter.
    world->shaderGlobals().SetGlobalFloat("_lerpLM", LerpLM);
}

void LightMapGlobalSwitcherHD::RefreshRenders()
{
    for (const Ref<Renderer>& registered : lightMapRenderers) {
        // References that no longer resolve are skipped but stay in the list.
        if (Renderer* renderer = registered.get()) SetAdditionalLIghtmaps(*renderer);
    }
}

void LightMapGlobalSwitcherHD::SetAdditionalLIghtmaps(Renderer& renderer)
{
    const int index = renderer.lightmapIndex();
    // The blocks match the engine's lightmap list as it was at the last rebuild, so an index
    // beyond them has nothing to bind.
    if (index < 0 || index > 255 || static_cast<std::size_t>(index) >= propertyBlocks.size()) return;
    renderer.SetPropertyBlock(propertyBlocks[static_cast<std::size_t>(index)]);
}

void LightMapGlobalSwitcherHD::UpdateSkybox()
{
    RenderWorld* world = World();
    Material* sky = world ? world->settings().skybox.get() : nullptr;
    if (!sky) return;
    skyboxA.reset();
    skyboxB.reset();
    // The pair is already cleared here: a sky without "_Cube1" leaves both cubes null and raises
    // no event.
    if (!sky->HasProperty("_Cube1")) return;
    // The same order as the lightmap quarters, from day in "_Cube1" to sunrise in "_Cube4", which
    // leads back to day.
    static const std::array<std::array<const char*, 2>, 4> pairs{
        {{"_Cube1", "_Cube2"}, {"_Cube2", "_Cube3"}, {"_Cube3", "_Cube4"}, {"_Cube4", "_Cube1"}}};
    const int quarter = QuarterOf(LerpDayNighNormalized);
    if (quarter >= 0) {
        const auto& pair = pairs[static_cast<std::size_t>(quarter)];
        skyboxA = sky->HasProperty(pair[0]) ? sky->GetTexture(pair[0]) : nullptr;
        skyboxB = sky->HasProperty(pair[1]) ? sky->GetTexture(pair[1]) : nullptr;
    }
    sky->SetTexture("_CubeA", skyboxA);
    sky->SetTexture("_CubeB", skyboxB);
    // Raised last because listeners read skyboxA and skyboxB from the instance.
    SkyboxChnaged.Raise();
}

Vector3 LightMapGlobalSwitcherHD::GetLightDirection() const
{
    int index = static_cast<int>(std::nearbyint(LerpDayNighNormalized * 4.0f));   // halves to the even neighbour
    // Position 0.9 scales to 3.6 and rounds to 4, which is day again.
    if (index == 4) index = 0;
    if (index >= 0 && index < 4) {
        if (const Light* look = envLights[static_cast<std::size_t>(index)].get()) return -look->transform().forward();
    }
    // If the nearest key has no light, the live sun is used, and without that a constant
    // direction.
    if (const Light* light = realTimeEnvironmetLight.get()) return -light->transform().forward();
    return kFixedSunDirection.normalized();
}

int LightMapGlobalSwitcherHD::AddLightMaps(const Scene& scene, const LightmapSet& newNight,
                                           const LightmapSet& newAfternoon, const LightmapSet& newSunrise)
{
    const int start = static_cast<int>(nightLightmapColor.size());
    nightLightmapColor.insert(nightLightmapColor.end(), newNight.begin(), newNight.end());
    afternoon_LightmapColor.insert(afternoon_LightmapColor.end(), newAfternoon.begin(), newAfternoon.end());
    sunrise_LightmapColor.insert(sunrise_LightmapColor.end(), newSunrise.begin(), newSunrise.end());
    // The night set's length stands for all three, so the lent sets need equal lengths to keep
    // their indices aligned.
    ranges.push_back({scene.handle, start, static_cast<int>(newNight.size())});
    SetPropertyBlocks();
    return start;
}

// The scene's own range goes, wherever it now starts; later ranges, and the registered renderers' lightmap
// indices past it, move down with the engine's list. A scene that added nothing changes nothing.
void LightMapGlobalSwitcherHD::RemoveLightMaps(const Scene& scene, int start, int lenght)
{
    (void)start;
    (void)lenght;
    const auto found = std::find_if(ranges.begin(), ranges.end(),
                                    [&scene](const SceneRange& range) { return range.sceneHandle == scene.handle; });
    if (found == ranges.end()) return;
    // Copied because erase invalidates the iterator, while the range is still needed below.
    const SceneRange removed = *found;
    ranges.erase(found);
    const auto cut = [&removed](LightmapSet& set) {
        const auto first = static_cast<std::size_t>(removed.start);
        // A set shorter than the range start has nothing to cut.
        if (first >= set.size()) return;
        const auto last = std::min(set.size(), first + static_cast<std::size_t>(removed.count));
        set.erase(set.begin() + static_cast<std::ptrdiff_t>(first), set.begin() + static_cast<std::ptrdiff_t>(last));
    };
    cut(nightLightmapColor);
    cut(afternoon_LightmapColor);
    cut(sunrise_LightmapColor);
    for (SceneRange& range : ranges) {
        // With ranges 10 to 13 and 14 to 19, removing the first moves the second's start to 10,
        // and a renderer with index 15 goes to 11.
        if (range.start > removed.start) range.start -= removed.count;
    }
    for (const Ref<Renderer>& registered : lightMapRenderers) {
        Renderer* renderer = registered.get();
        if (renderer && renderer->lightmapIndex() >= removed.start + removed.count) {
            renderer->SetLightmapIndex(renderer->lightmapIndex() - removed.count);
        }
    }
    SetPropertyBlocks();
    RefreshRenders();
}

void LightMapGlobalSwitcherHD::SetDirectionalLightValues()
{
    // Compares with the last value sent, so small steps add up until they pass 0.001. Setting
    // lastFrame_lerpDayNight to -1 forces the write.
    if (std::abs(LerpDayNight - lastFrame_lerpDayNight) <= 0.001f) return;
    RenderWorld* world = World();
    if (world) {
        ShaderGlobals& globals = world->shaderGlobals();
        globals.SetGlobalFloat("_LodBias", world->quality().lodBias);
        // Afternoon and sunrise both sit at blend 0.5, so isSunrise chooses the middle key. Blend
        // 0.75 is then halfway from that key to night.
        world->settings().fogColor = LerpUtils::Lerp3Colors(colorDayFog, isSunrise ? colorSunriseFog : colorAfternoonFog,
                                                            colorNightFog, LerpDayNight);
        const Color shade = LerpUtils::Lerp3Colors(
            colorDayShadow, isSunrise ? colorSunriseShadow : colorAfternoonShadow, colorNightShadow, LerpDayNight);
        globals.SetGlobalColor("_ShadowColor", shade);
        globals.SetGlobalColor("_AmbientColorCar", shade);
        globals.SetGlobalFloat("_lerpLM", LerpLM);
        globals.SetGlobalFloat("_lerpDayNight", LerpDayNight);
        // Tells the shaders which half of the cycle runs, since the blend alone is the same in
        // both.
        globals.SetGlobalInt("_AfternoonSunrise", LerpDayNighNormalized >= 0.5f ? 1 : 0);
    }
    Light* worldLight = realTimeEnvironmetLight.get();
    Light* carLight = carRealTimeEnvironmentLight.get();
    if (envLightsSettings.AllLightsIsSetUp() && worldLight && carLight) {
        const auto lights = envLightsSettings.GetLights(isSunrise);
        LerpUtils::LerpDirLights(lights, LerpDayNight, worldLight);
        LerpUtils::LerpDirLights(lights, LerpDayNight, carLight);
        // The blend has just set the rotation anew, so the offset does not pile up. The car light
        // goes without it.
        worldLight->transform().Rotate(lightsRotationOffset, false);
    }
    lastFrame_lerpDayNight = LerpDayNight;
}

void LightMapGlobalSwitcherHD::UpdatePerfomanceProfile()
{
    // "_LodBias" is written in SetDirectionalLightValues, so a profile change must get past its
    // test even when the blend stands still.
    lastFrame_lerpDayNight = -1.0f;
    SetDirectionalLightValues();
    SetSunShadows();
}

// The profile's shadow module decides whether the two suns cast real-time shadows, hard or soft, and at which
// map resolution; without a profile in force the lights keep what the scene gave them.
void LightMapGlobalSwitcherHD::SetSunShadows()
{
    const PerformanceManager* manager = PerformanceManager::instance();
    const ShadowModule* module = manager ? manager->GetModule<ShadowModule>() : nullptr;
    if (!module) return;
    // Settings other than Disable and HardOnly give soft shadows.
    const LightShadows type = module->shadows == ShadowQuality::Disable ? LightShadows::None
                              : module->shadows == ShadowQuality::HardOnly ? LightShadows::Hard
                                                                            : LightShadows::Soft;
    // The light's value is one above the module's, so 0 becomes 1; the two enums have to stay in
    // step.
    const auto resolution = static_cast<LightShadowResolution>(static_cast<int>(module->shadowResolution) + 1);
    for (Light* light : {realTimeEnvironmetLight.get(), carRealTimeEnvironmentLight.get()}) {
        if (!light) continue;
        light->SetShadows(type);
        if (type != LightShadows::None) light->SetShadowResolution(resolution);
    }
}

void LightMapGlobalSwitcherHD::OnDisable()
{
    // Also covers additive switchers, which never subscribe.
    if (!subscribed) return;
    subscribed = false;
    DayNightManagerHD::StateChanged.Remove(this, &LightMapGlobalSwitcherHD::UpdatePropertyBlocks);
    PerformanceManager::OnPerformanceProfileChanged.Remove(this, &LightMapGlobalSwitcherHD::UpdatePerfomanceProfile);
    engine().scenes().activeSceneChanged.Remove(EventKey::Explicit(this, kActiveSceneListener));
}

void LightMapGlobalSwitcherHD::OnDestroy()
{
    if (sceneIsAdditive) {
        LightMapGlobalSwitcherHD* main = instance();
        // A start index of -1 means this scene lent nothing. The main switcher finds the range by
        // the scene, as its start may have moved since.
        if (main && main != this && lightMapStartIndex >= 0 && !nightLightmapColor.empty()) {
            main->RemoveLightMaps(gameObject().scene(), lightMapStartIndex, static_cast<int>(nightLightmapColor.size()));
        }
        return;
    }
    SceneSingleton::OnDestroy();
}

void LightMapGlobalSwitcherHD::ResetForNewRun()
{
    // Both are static and outlive the scenes, so old listeners and renderers would otherwise carry
    // over.
    SkyboxChnaged.Clear();
    lightMapRenderers.clear();
}
