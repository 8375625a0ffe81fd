// The older day/night look for scenes lit for day and night only: one extra (night) lightmap set blended in by
// "_lerpDayNight" through "_NightLM", the older four-state clock, and the day and night lights handed to the
// shaders as global vectors ("_LightDirection", "_LightColor" and their night and car forms) instead of real
// lights. A sector scene's switcher is additive: it only lends the main one its night lightmaps.
#pragma once

#include <memory>
#include <vector>

#include "platform/color.h"
#include "platform/component.h"
#include "platform/light.h"
#include "platform/material.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/run_wide_state.h"
#include "world/lighting/DayNightManager.h"
#include "world/lighting/LightsReferences_Compatible.h"
#include "world/lighting/RealTimeLightSettings.h"

class RenderWorld;
class Texture2D;

class LightMapGlobalSwitcher : public Component {
public:
    using LightmapSet = std::vector<std::shared_ptr<Texture2D>>;

    static constexpr const char* kSceneLightsResource = "RealTimeLight/Scenes/RealTimeLight";
    static constexpr const char* kCarLightsResource = "RealTimeLight/Cars/RealTimeLight_Cars";
    static constexpr float kDayDuration = 480.0f;
    static constexpr float kNightDuration = 220.0f;
    static constexpr float kTransitionDuration = 10.0f;

    static LightMapGlobalSwitcher* instance() { return _instance.get(); }

    // Full day until the cycle is restored: the main menu's look.
    void ForceDay();
    void RestoreDayNightCicle();
    Vector3 GetLightDirection() const;
    Quaternion GetDirCarLightRotation() const { return carLightRotation; }
    // Appends night lightmaps; returns where they start.
    int AddLightMaps(const LightmapSet& newNightTextures);
    // Drops a range of the night set (the part inside it); the blocks stay as they are until the next rebuild.
    void RemoveLightMaps(int start, int lenght);
    // One block per engine lightmap with its night texture, bound to every lightmapped renderer of the scenes.
    void SetPropertyBlocks();
    const DayNightManager* clock() const { return dayNightManager.get(); }

    static void ResetForNewRun() { _instance = nullptr; }
    TORVANE_RUN_WIDE_STATE(LightMapGlobalSwitcher);

    Ref<RealTimeLightSettings> realTimeLightSettings;
    Ref<RealTimeLightSettings> carRealTimeSettings;
    bool sceneIsAdditive = false;
    bool _updateRealTime = true;
    bool _updateManual = false;
    float lerpDayNight = 0.0f;
    LightmapSet nightLightmapColor;
    std::vector<MaterialPropertyBlock> propertyBlocks;
    Ref<Light> dayLight, nightLight, dayLight_car, nightLight_car;
    float firstFrames = 0.0f;
    float lastFrame_lerpDayNight = -1.0f;
    float last_lerpDayNight = 0.0f;
    bool last_updateRealTime = true;
    std::uint32_t carLightLayer_compatible = (1u << 10) | (1u << 13);
    Ref<Light> realTimeCar_Light;
    LightsReferences_Compatible carLightsSettings_compatible;
    Color colorDayAmbient_comp{1.0f, 0.9736375f, 0.8901961f, 1.0f};
    Color colorNightAmbient_comp{0.5169989f, 0.6340147f, 0.6981132f, 1.0f};
    Quaternion carLightRotation;
    int lightMapStartIndex = -1;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void StartMain();
    void StartAdditive();
    void TakeReferenceLights();
    void SetUpCarLight();
    void UpdateLightValues();
    RenderWorld* World() const;

    std::unique_ptr<DayNightManager> dayNightManager;
    static inline Ref<LightMapGlobalSwitcher> _instance;
};
