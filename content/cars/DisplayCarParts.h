// What a garage display car carries beyond the shared car template: its display physics with the wheels, the
// blob-shadow plane that settles on the garage floor under it, the camera poses of its miniatures and its front
// lights.
#pragma once

#include "content/cars/CarTemplates.h"

class GameObject;

namespace DisplayCarParts {
inline constexpr int kDisplayLayer = 20;
// A display car's object name wraps its model name: 10 characters before, 13 after.
inline constexpr const char* kNamePrefix = "P_Display_";
inline constexpr const char* kNameSuffix = "_Garage_Dummy";
// Needs the car object on root: the miniature poses are its fields.
void Add(GameObject& root, const CarTemplateData& car);
}   // namespace DisplayCarParts
