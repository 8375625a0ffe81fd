// The drivable template of every catalogue car, beside its display template: the same car (body look, rigid
// body, wheels, vehicle controller, tire effects) with what driving needs on top: the car input, the driving
// car object with its camera target and gameplay cameras (exterior, interior on a joint, exterior with
// effects), the damage and contact-visual components and a trigger collider marked for the world's triggers
// on layer "Player". Named by the display template's name + "_Drive".
//
// Also the resources the driving scene and its cars load by name: the car template library, the front lights
// and the safe spawn's ground piece.
#pragma once

#include <string>

class Engine;
class GameObject;
struct CarTemplateData;

namespace DrivableCars {
inline constexpr const char* kTemplateSuffix = "_Drive";
inline constexpr const char* kFrontLightsResource = "FrontLights";
inline constexpr int kPlayerLayer = 13;
inline constexpr int kDetectPlayerLayer = 12;

std::string DrivableTemplateName(const CarTemplateData& car);
void BuildDrivableCar(GameObject& root, const CarTemplateData& car);
}  // namespace DrivableCars

// The layer names of the project, the drivable templates and the resources above.
void RegisterDrivableCars(Engine& engine);
