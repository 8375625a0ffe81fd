// The day/night look of the driving scene. The main switcher owns and ticks the clock and turns its position into
// what the shaders see: per engine lightmap a block blending "_LM_01" into "_LM_02" by the global "_lerpLM", the
// skybox pair "_CubeA"/"_CubeB", fog, shade and car-ambient colours, and the world and car sun lights blended
// between four reference lights. A sector scene's switcher is additive: it runs no cycle and lends the main one its
// afternoon, night and sunrise lightmaps while the sector is loaded.
//
// The cycle position n runs 0 day, 0.25 afternoon, 0.5 night, 0.75 sunrise, back to 1; each quarter blends a
// "from" set into a "to" set (day = the engine's lightmaps of the loaded scenes).
#pragma once

#include <memory>
#include <vector>

#include "frame/Singleton.h"
#include "platform/event.h"
#include "platform/light.h"
#include "platform/material.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/renderer.h"
#include "platform/run_wide_state.h"
#include "platform/scene.h"
#include "world/lighting/DayNightManagerHD.h"
#include "world/lighting/LightsReferences.h"

class RenderWorld;
class Texture;
class Texture2D;

class LightMapGlobalSwitcherHD : public ZUNO::SceneSingleton<LightMapGlobalSwitcherHD> {
public:
    using DayNightState = DayNightManagerHD::DayNightState;
    using ForceCycleState = DayNightManagerHD::ForceCycleState;
    using LightmapSet = std::vector<std::shared_ptr<Texture2D>>;

    // Towards the sun, used when no reference or environment light is set: high in the sky, a little to the side.
    static constexpr Vector3 kFixedSunDirection{0.3f, 0.85f, 0.43f};

    void ForceCycle(ForceCycleState cycle);
    void RestoreDayNightCicle();
    void UpdatePropertyBlocks(DayNightState state);
    void SetPropertyBlocks();
    void RefreshRenders();
    void SetAdditionalLIghtmaps(Renderer& renderer);
    void UpdateSkybox();
    // Towards the reference light of the nearest look (the world light without references).
    Vector3 GetLightDirection() const;
    DayNightState GetDaySate() const { return DayNightManagerHD::GetState(); }
    // Appends a sector's sets; returns where they start. A scene's range is kept by scene, so removing an earlier
    // one moves the later ones down.
    int AddLightMaps(const Scene& scene, const LightmapSet& newNight, const LightmapSet& newAfternoon,
                     const LightmapSet& newSunrise);
    void RemoveLightMaps(const Scene& scene, int start, int lenght);
    void SetDirectionalLightValues();
    void UpdatePerfomanceProfile();

    // 0 day, 0.25 afternoon, 0.5 night, 0.75 sunrise from the blend and the half of the cycle.
    static float GetLerpDayNighNormalized(float lerpDayNight, bool isSunrise);
    // Which quarter pair a position takes: 0..3, or -1 outside 0..1.
    static int QuarterOf(float normalized);

    // Back to the state of a fresh process, for tests.
    static void ResetForNewRun();
    TORVANE_RUN_WIDE_STATE(LightMapGlobalSwitcherHD);

    static inline Event<> SkyboxChnaged;
    // The renderers that take the blended lightmaps in play, in registration order (SetLightmapsManually).
    static inline std::vector<Ref<Renderer>> lightMapRenderers;

    bool sceneIsAdditive = false;
    bool _updateRealTime = true;
    ForceCycleState forceCycleState = ForceCycleState::Cycle;
    static constexpr int kNoFrameYet = 99;   // a value no look has
    int last_forceCycleState = kNoFrameYet;
    float LerpDayNight = 0.0f;
    float LerpLM = 0.0f;
    float LerpDayNighNormalized = 0.0f;
    DayNightState currentTransitionState = DayNightState::Day;
    DayNightState manualState = DayNightState::Day;
    DayNightState last_manualState = DayNightState::Day;
    StateDuration stateDurations;
    bool isSunrise = false;
    Ref<Light> realTimeEnvironmetLight;
    Ref<Light> carRealTimeEnvironmentLight;
    LightsReferences envLightsSettings;
    std::array<Ref<Light>, 4> envLights;
    LightmapSet afternoon_LightmapColor;
    LightmapSet nightLightmapColor;
    LightmapSet sunrise_LightmapColor;
    std::vector<MaterialPropertyBlock> propertyBlocks;
    float lastFrame_lerpDayNight = -1.0f;
    float last_lerpDayNight = 0.0f;
    bool last_isSunrise = false;
    Color colorDayFog = Color::white(), colorAfternoonFog = Color::white(), colorNightFog = Color::black(),
          colorSunriseFog = Color::white();
    Color colorDayShadow = Color::white(), colorAfternoonShadow = Color::white(), colorNightShadow = Color::white(),
          colorSunriseShadow = Color::white();
    Vector3 lightsRotationOffset;
    Ref<GameObject> dayLightmapObjects, afternoonLightMapObjects, nightLightmapObjects, sunriseLightmapObjects;
    std::shared_ptr<Texture> skyboxA;
    std::shared_ptr<Texture> skyboxB;
    int lightMapStartIndex = -1;

protected:
    // An additive switcher never becomes the instance: it lends its sets to the main one.
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct SceneRange {
        int sceneHandle;
        int start;
        int count;
    };

    void StartMain();
    void StartAdditive();
    void Recompute();
    void UpdatePlayMode();
    void Subscribe();
    void SetSunShadows();
    const LightmapSet* SetOfQuarter(int quarter, bool to) const;
    std::shared_ptr<Texture> DayLightmap(std::size_t index) const;
    RenderWorld* World() const;

    std::unique_ptr<DayNightManagerHD> clock;
    std::vector<SceneRange> ranges;
    bool subscribed = false;
    bool cycleRanLastFrame = false;
};
