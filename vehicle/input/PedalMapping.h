// How the two pedals drive a car, by its speed along its heading. Above the standstill speed gas drives and
// the brake brakes. Slower than that, a pressed brake reverses; a pressed gas drives, or brakes a car still
// rolling backwards faster than the standstill speed. Every car input maps its pedals through here, so the
// driving scene's car and the test vehicles answer the pedals alike.
#pragma once

namespace PedalMapping {
inline constexpr float kStandstillSpeed = 0.1f;   // m/s
inline constexpr float kPedalThreshold = 0.1f;    // a pedal counts as pressed above this

struct DriveDemand {
    float throttle = 0.0f;   // -1 (full reverse) .. 1
    float brake = 0.0f;      // 0..1
};

// gas and brake in 0..1; speed in m/s, negative while rolling backwards.
DriveDemand FromPedals(float gas, float brake, float speed);
}   // namespace PedalMapping
