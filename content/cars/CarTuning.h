// The handling components of the drivable car templates: every car gets one tuning component as its handling
// asks and the airborne pitch stabiliser. Most cars grade their grip by speed; car_004 is drift-tuned, car_009
// switches between two grip states and car_013 grips by pedal, and shows its front-left suspension strut
// following the wheel.
#pragma once

#include "playerdata/CarID.h"

class GameObject;
struct CarTemplateData;

namespace CarTuning {
inline constexpr CarID kDriftCar = CarID::car_004;
inline constexpr CarID kTwoStateCar = CarID::car_009;
inline constexpr CarID kPedalGripCar = CarID::car_013;
void Add(GameObject& root, const CarTemplateData& car);
}   // namespace CarTuning
