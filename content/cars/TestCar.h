// The drivable test car: a 1,200 kg front-wheel-drive hatchback with four wheel colliders, visual wheels, the
// custom vehicle controller, tire effects and the rigid-body pause. Registered as the template "TestCar".
#pragma once

#include <vector>

class Engine;
class GameObject;
class WheelCollider;
namespace Tarmic {
class VehicleController;
}

namespace TestCar {
inline constexpr const char* kTemplateName = "TestCar";
inline constexpr float kMass = 1200.0f;
inline constexpr float kWheelRadius = 0.31f;        // 195/65 R15
inline constexpr float kSuspensionTravel = 0.2f;
inline constexpr float kWheelbase = 2.5f;
inline constexpr float kTrack = 1.48f;
inline constexpr int kLayer = 13;
// Fills root with the car (used by the template and by the benchmark).
void Build(GameObject& root);
// Binds four wheels (front left, front right, rear left, rear right) as a front-wheel-drive car: the front pair
// steers and drives, all four brake, the rear pair holds the handbrake.
void AddFrontDriveWheels(Tarmic::VehicleController& controller, const std::vector<WheelCollider*>& colliders,
                         const std::vector<GameObject*>& visuals);
}   // namespace TestCar

void RegisterTestCar(Engine& engine);
