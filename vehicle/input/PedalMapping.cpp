/*
 * Turns the two pedals and the speed into throttle and brake; the cases run in order, so near
 * standstill a pressed brake beats the gas.
 */
#include "vehicle/input/PedalMapping.h"

namespace PedalMapping {

DriveDemand FromPedals(float gas, float brake, float speed)
{
    if (speed > kStandstillSpeed) return {gas, brake};
    if (brake > kPedalThreshold) return {-brake, 0.0f};
    if (gas > kPedalThreshold) return speed < -kStandstillSpeed ? DriveDemand{0.0f, gas} : DriveDemand{gas, 0.0f};
    return {};
}

}   // namespace PedalMapping
