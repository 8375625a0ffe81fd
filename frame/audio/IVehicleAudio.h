// The base of a car's engine-sound component (the vehicle audio): the simulated gear and engine speed, which
// the derived component keeps up to date each physics step and everyone else reads through the two getters,
// and the engine settings of the simulation.
#pragma once

#include "platform/audio.h"
#include "platform/component.h"
#include "platform/object.h"

class IVehicleAudio : public Component {
public:
    // The engine-sound settings of one car template (engine speeds in rpm, rates per second).
    struct Engine {
        Ref<AudioSource> audioSource;   // the looping engine sound
        float idleRpm = 600.0f;         // at rest; added to the wheels' speed in first gear, stopped or reversing
        float idlePitch = 0.25f;
        float idleVolume = 0.4f;
        float maxRpm = 6000.0f;
        float maxPitch = 1.5f;
        float maxVolume = 0.6f;
        float throttleRpmBoost = 500.0f;     // engine speed added at full throttle
        float throttleVolumeBoost = 0.4f;    // volume added at full throttle
        float wheelsToEngineRatio = 16.0f;   // engine rpm per driven-wheel rpm
        int gears = 5;
        float gearDownRpm = 2500.0f;         // right after an up-shift
        float gearUpRpm = 5000.0f;           // where the next gear is taken
        float gearUpRpmRate = 5.0f;
        float gearDownRpmRate = 6.0f;
        float volumeChangeRateUp = 48.0f;
        float volumeChangeRateDown = 16.0f;
    };

    // Negative while reversing, 0 while the driven wheels are nearly still.
    virtual int simulatedGear() const { return m_gear; }
    virtual float simulatedEngineRpm() const { return m_engineRpm; }
    // The channel for the sounds of the car's other components (exhaust flames, shattering glass); null when the
    // car has none.
    virtual AudioSource* extraSource() const { return nullptr; }
    // Plays the clip once on that channel; nothing without a clip or a channel.
    virtual void PlayExtraFX(const AudioClipPtr& clip)
    {
        if (AudioSource* source = extraSource(); source && clip) source->PlayOneShot(clip);
    }

    int m_gear = 0;
    float m_engineRpm = 0.0f;
    // Hides Component::engine(); derived code reaches the engine through Component::engine().
    Engine engine;
};
