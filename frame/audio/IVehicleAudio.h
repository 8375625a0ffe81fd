// The base of a car's engine-sound component: the simulated gear and engine speed that the car-input adapter
// reads for its gear and rev read-outs, and the engine settings of the simulation. The derived component keeps
// both fields up to date and does not replace the getters.
#pragma once

#include "platform/audio.h"
#include "platform/component.h"

class IVehicleAudio : public Component {
public:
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
        float gearUpRpmRate = 5.0f;          // smoothing rate after an up-shift, per second
        float gearDownRpmRate = 6.0f;        // after a down-shift
        float volumeChangeRateUp = 48.0f;
        float volumeChangeRateDown = 16.0f;
    };

    int m_gear = 0;   // -1 reverse, 0 neutral, 1 and up
    float m_engineRpm = 0.0f;
    Engine engine;

    virtual int simulatedGear() const { return m_gear; }
    virtual float simulatedEngineRpm() const { return m_engineRpm; }
};
