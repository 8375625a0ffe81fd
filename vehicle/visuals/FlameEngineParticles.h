// The continuous exhaust flame of some cars. Idle: the idle emitter. Full throttle above a read-out of 5: the
// start sound plays on the vehicle audio's extra channel and the throttle counts towards delay; once it is
// reached the combustion sound loops and the combustion emitter burns. Leaving full throttle goes back to idle,
// with the stop sound only when the flame was burning.
#pragma once

#include "platform/audio.h"
#include "platform/component.h"
#include "platform/object.h"
#include "platform/particles.h"

class IVehicleAudio;
class ZAV_CarInput_Quillons;

class FlameEngineParticles : public Component {
public:
    static constexpr float kMinimumReadout = 5.0f;

    float delay = 1.0f;   // s of full throttle before the flame burns
    AudioClipPtr _combustionSound;
    AudioClipPtr _startSound;
    AudioClipPtr _stopSound;
    Ref<ParticleSystem> _idleEmitter;
    Ref<ParticleSystem> _combustionEmitter;
    Ref<ZAV_CarInput_Quillons> _carInput;
    Ref<IVehicleAudio> _vehicleAudio;
    bool _isEmitting = false;
    bool _isPlaying = false;
    float _currentTime = 0.0f;

protected:
    void Start() override;
    void Update() override;

private:
    void CountTowardsFlame();
    void BackToIdle();
};
