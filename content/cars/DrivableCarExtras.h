// What only some drivable cars carry, and the cockpit every one has: the interior (the driver's window, the
// cockpit dashboard with its speed text and two needles, the interior view's preparation), flare checks on the
// head lamps, exhaust flames on two cars, a police light bar with a spinning warning light, and a safety
// car's chasing light bar.
#pragma once

#include "content/cars/CarTemplates.h"
#include "playerdata/CarID.h"

class GameObject;

namespace DrivableCarExtras {
inline constexpr CarID kFlameCars[] = {CarID::car_003, CarID::car_008};
inline constexpr CarID kPoliceCar = CarID::car_010;
inline constexpr CarID kSafetyCar = CarID::car_012;
// The flame clips the sound set provides.
inline constexpr const char* kFlameStartClip = "exhaust_flame_start";
inline constexpr const char* kFlameCombustionClip = "exhaust_flame_loop";
inline constexpr const char* kFlameStopClip = "exhaust_flame_stop";
inline constexpr const char* kFlameBackfireClip = "exhaust_backfire";

// The interior: the car's "Interior" object, and on the interior camera the cockpit dashboard and the
// view's preparation.
void AddInterior(GameObject& root, const CarTemplateData& car);
void AddSpecialEquipment(GameObject& root, const CarTemplateData& car);
// The flare checks under each head lamp of the front-lights resource.
void AddLampFlares(GameObject& frontLights);
}   // namespace DrivableCarExtras
