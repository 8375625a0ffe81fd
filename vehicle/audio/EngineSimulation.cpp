/*
 * Maps wheel speed to a gear and engine speed without keeping state.
 */
#include "vehicle/audio/EngineSimulation.h"

#include <algorithm>
#include <cmath>

SimulatedGear SimulateGear(float wheelsRpm, float lastThrottle, const IVehicleAudio::Engine& engine)
{
    const float rpm = wheelsRpm * engine.wheelsToEngineRatio;
    if (std::fabs(wheelsRpm) < 1.0f) return {0, std::fabs(rpm) + engine.idleRpm};
    if (rpm < 0.0f) return {lastThrottle < 0.0f ? -1 : 0, std::fabs(rpm) + engine.idleRpm};
    const float firstGearTop = engine.gearUpRpm - engine.idleRpm;
    if (rpm < firstGearTop) return {1, rpm + engine.idleRpm};
    // Above first gear every gear spans the same band, from gearDownRpm to gearUpRpm.
    const float band = engine.gearUpRpm - engine.gearDownRpm;
    const float above = rpm - firstGearTop;
    const float f = above / band;
    // With idle 1000, gearDown 3000 and gearUp 5000, first gear tops out at 4000 and the band is
    // 2000: rpm 7000 gives f 1.5, gear 3 and a target of 4000.
    const int gear = static_cast<int>(f) + 2;
    if (gear > engine.gears) {
        return {engine.gears, engine.gearDownRpm + (above - band * static_cast<float>(engine.gears - 2))};
    }
    return {gear, engine.gearDownRpm + std::clamp(above - band * std::floor(f), 0.0f, band)};
}
