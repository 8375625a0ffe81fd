// The handling helpers of the drivable car templates: every car gets the airborne pitch stabiliser, and
// car_013 shows its front-left suspension strut following the wheel.
#pragma once

#include "playerdata/CarID.h"

class GameObject;
struct CarTemplateData;

namespace CarTuning {
inline constexpr CarID kVisibleStrutCar = CarID::car_013;
void Add(GameObject& root, const CarTemplateData& car);
}   // namespace CarTuning
