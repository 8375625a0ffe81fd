// The sound of the driven car. It simulates an engine speed and a gear from the driven wheels (the car-input
// adapter reads both for its read-outs) and drives looping sources for the engine, turbo, transmission, tyre
// skid and rolling, hard and soft body drag and wind, plus one-shot impacts, scratches and turbo dumps. Tyre,
// impact and drag settings are chosen by the surface type of the ground material; entry 0 of each list is the
// fallback. Everything runs in the physics step; a paused vehicle silences every loop until its next
// unpaused step.
#pragma once

#include <vector>

#include "frame/audio/IVehicleAudio.h"
#include "platform/routine.h"
#include "vehicle/physics/GroundMaterial.h"

namespace Tarmic {

class ZAV_VehicleControllerCustom;

class ZAVVehicleAudio : public IVehicleAudio {
public:
    using SurfaceType = GroundMaterial::SurfaceType;

    struct EngineExtras {
        Ref<AudioSource> turboAudioSource;
        float turboMinRpm = 3500.0f, turboMaxRpm = 5500.0f;
        float turboMinPitch = 0.8f, turboMaxPitch = 1.5f, turboMaxVolume = 1.0f;
        bool turboRequiresThrottle = true;
        AudioClipPtr turboDumpClip;
        float turboDumpMinRpm = 5000.0f;
        float turboDumpMinInterval = 2.0f;       // seconds between two dumps
        float turboDumpMinThrottleTime = 0.3f;   // seconds the throttle must have been held
        float turboDumpVolume = 0.5f;
        Ref<AudioSource> transmissionAudioSource;
        float transmissionMaxRatio = 0.9f;
        float transmissionMinPitch = 0.2f, transmissionMaxPitch = 1.1f;
        float transmissionMinVolume = 0.1f, transmissionMaxVolume = 0.2f;
    };

    struct WheelsV2 {
        SurfaceType surfaceType = SurfaceType::Hard;
        AudioClipPtr skidingClip;
        float skidMinSlip = 2.0f, skidMaxSlip = 7.0f;   // m/s of combined tyre slip
        float skidMinPitch = 0.9f, skidMaxPitch = 0.8f, skidMaxVolume = 0.75f;
        AudioClipPtr rollingClip;
        float minSkidForRollingSound = 0.3f;
        float rollingMinSpeed = 1.0f, rollingMaxSpeed = 20.0f;   // m/s
        float rollingMinPitch = 0.3f, rollingMaxPitch = 2.5f;
        float rollingMinVolume = 0.3f, rollingMaxVolume = 0.6f;
        AudioClipPtr bumpAudioClip;
        float bumpMinForceDelta = 2000.0f, bumpMaxForceDelta = 18000.0f;   // N
        float bumpMinVolume = 0.2f, bumpMaxVolume = 0.6f;
    };

    struct ImpactsV2 {
        SurfaceType surfaceType = SurfaceType::Hard;
        std::vector<AudioClipPtr> ImpactClips;   // from the weakest to the strongest impact
        float minSpeed = 0.1f, maxSpeed = 10.0f;
        float minImpactForce = 10.0f, maxImpactForce = 1000.0f;
        float minPitch = 0.3f, maxPitch = 0.6f, randomPitch = 0.2f;
        float minVolume = 0.7f, maxVolume = 1.0f, randomVolume = 0.2f;
    };

    struct DragsV2 {
        SurfaceType surfaceType = SurfaceType::Hard;
        AudioClipPtr softBodyDragAudioClip;
        AudioClipPtr hardBodyDragAudioClip;
        float minSpeed = 2.0f, maxSpeed = 20.0f;
        float minPitch = 0.6f, maxPitch = 0.8f;
        float minVolume = 0.8f, maxVolume = 1.0f;
        AudioClipPtr scratchAudioClip;
        float scratchRandomThreshold = 0.02f;
        float scratchMinSpeed = 2.0f;
        float scratchMinInterval = 0.2f;
        float scratchMinPitch = 0.7f, scratchMaxPitch = 1.1f;
        float scratchMinVolume = 0.9f, scratchMaxVolume = 1.0f;
    };

    struct Wind {
        Ref<AudioSource> windAudioSource;
        float minSpeed = 3.0f, maxSpeed = 30.0f;
        float minPitch = 0.5f, maxPitch = 1.0f, maxVolume = 0.5f;
    };

    struct WheelAudioData {
        float lastDownforce = 0.0f;
        float lastWheelBumpTime = 0.0f;
    };

    Ref<AudioSource> audioClipTemplate;   // the settings every one-shot sound copies
    EngineExtras engineExtras;
    Ref<AudioSource> skidWheelAudioSource;
    Ref<AudioSource> rollingWheelAudioSource;
    std::vector<WheelsV2> wheelsV2;
    int selectedWheelAudioConfig = -1;    // the tyre settings in use: an index into wheelsV2
    Ref<AudioSource> impactsAudioSource;
    std::vector<ImpactsV2> impactsV2;
    Ref<AudioSource> hardDragAudioSource;
    Ref<AudioSource> softDragAudioSource;
    std::vector<DragsV2> dragsV2;
    Wind wind;
    Ref<AudioSource> extraAudioSource;    // for the effects of other components
    float skidRatioChangeRate = 10.0f;
    float offroadSpeedChangeRate = 20.0f;
    float offroadCutoutSpeed = 0.02f;
    float dragCutoutSpeed = 0.01f;
    float turboRatioChangeRate = 8.0f;
    float wheelsRpmChangeRateLimit = 400.0f;   // rpm per second

    // ---- working state ----
    Ref<ZAV_VehicleControllerCustom> m_vehicle;
    float m_engineThrottleRpm = 0.0f;
    float m_engineRpmDamp = 0.0f;
    float m_wheelsRpm = 0.0f;
    int m_lastGear = 0;
    float m_skidRatio = 0.0f;
    float m_offroadSpeed = 0.0f;
    float m_lastScratchTime = 0.0f;
    float m_turboRatio = 0.0f;
    float m_lastTurboDumpTime = 0.0f;
    float m_lastThrottleInput = 0.0f;
    float m_lastThrottlePressedTime = 0.0f;
    std::vector<WheelAudioData> m_audioData;
    std::shared_ptr<GroundMaterial> lastImpactedGroundMaterial;
    float waitingForCoolDownImpactSound = 0.0f;
    float coolDownImpactSoundTime = 0.25f;

    AudioSource* extraSource() const override { return extraAudioSource.get(); }
    // A positional one-shot on its own object, destroyed after the clip.
    void PlayOneTime(const AudioClipPtr& clip, Vector3 position, float volume, float pitch = 1.0f);
    // Nothing calls it: the per-step check that would find suspension-force jumps is not made.
    void ProcessWheelBumpAudioV2(float suspensionForceDelta, Vector3 position);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;

private:
    void DoEngineAudio(float step, float throttle);
    void DoEngineExtraAudio(float step, float throttle);
    void DoBodyDragAudioV2();
    void DoWindAudio();
    void DoTireAudioV2(float step);
    void DoImpactAudioV2();
    void StopLoops();
    void PlayImpactFX(const AudioClipPtr& clip, float volume, float pitch);
    float Now() const;
    // The engine this component runs in (the member `engine` is the simulated car engine).
    ::Engine& host() const;

    bool impactHooked = false;
};

}  // namespace Tarmic
