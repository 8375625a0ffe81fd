// The engine speed and gear the vehicle audio simulates from the driven wheels, as a pure calculation.
#pragma once

#include "frame/audio/IVehicleAudio.h"

struct SimulatedGear {
    int gear = 0;             // -1 reverse, 0 neutral, 1 and up
    float targetRpm = 0.0f;   // before the clamp to the engine's range
};

// wheelsRpm: the driven wheels' speed in revolutions per minute (signed); lastThrottle: the throttle input of
// the step before (negative drives backwards).
SimulatedGear SimulateGear(float wheelsRpm, float lastThrottle, const IVehicleAudio::Engine& engine);
