// The driven car's tire effects: skid marks under each wheel and one wide mark under the car's centre, the
// surface's particle emitter, and the surface's tire smoke and debris, which the custom vehicle controller
// switches when the ground changes.
#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/event.h"

class TireMarksRenderer;
class TireParticleEmitter;
class ZAV_TireSmoke;
class ZAV_TireAdditionalVFX;
namespace Tarmic {
class VehicleController;
}

struct TireFxData {
    Ref<TireMarksRenderer> lastRenderer;
    int lastMarksIndex = -1;   // -1: no open mark chain
    float marksDelta = 0.0f;   // seconds since the last mark
    Ref<TireParticleEmitter> lastEmitter;
    float lastParticleTime = -1.0f;
    float slipTime = 0.0f;     // seconds of accumulated skid
};

class VehicleTireEffects : public Component {
public:
    float tireWidth = 0.2f;
    float minSlip = 1.0f;   // combined slip mapped to 0..1 between these
    float maxSlip = 5.0f;
    float intensity = 1.0f;
    float updateInterval = 0.02f;
    bool Zav_TireSmoke = false;   // feeds the surface's particle emitter when true
    float minIntensityTime = 0.5f;
    float maxIntensityTime = 6.0f;
    float limitIntensityTime = 10.0f;
    Ref<ZAV_TireSmoke> _zav_TireSmokeRef;
    Ref<ZAV_TireAdditionalVFX> _zav_TireDebryVFXRef_01;
    Ref<ZAV_TireAdditionalVFX> _zav_TireDebryVFXRef_02;
    static Event<> NewMarkAdded;
    Tarmic::VehicleController* m_vehicle = nullptr;
    std::vector<TireFxData> m_fxData;
    TireFxData m_fxData_extra;
    float distanceBetweenWheels_short = -1.0f;
    float distanceBetweenWheels_long = -1.0f;
    float groundTime = 0.0f;   // one timer shared by all wheels

    void SetTireSmokeEffect(ZAV_TireSmoke* smoke);
    void ResetTireSmokeEffect();
    void SetTireDebryVFX(ZAV_TireAdditionalVFX* first, ZAV_TireAdditionalVFX* second);
    void ResetTireAdditionalVFX();

protected:
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

private:
    void UpdateTireMarks(std::size_t wheel, float frameTime);
    void UpdateCentreMark(float frameTime);
    void UpdateParticles(std::size_t wheel, float frameTime);
    float SkidRatio(float combinedSlip) const;
};
