// The driving scene's developer tools by code: the template "TestDriveButton" (the test-drive recorder with
// its four stored manoeuvres and its buttons, the record button hidden) and the car-coordinates label.
#pragma once

#include <vector>

#include "vehicle/input/InputData.h"

class Engine;
class GameObject;

namespace TestDriveTools {
inline constexpr const char* kTemplateName = "TestDriveButton";
// The stored manoeuvres, one entry per 0.02 s physics step.
std::vector<TestDrive::InputData> StartAndBrake();
std::vector<TestDrive::InputData> Turn90();
std::vector<TestDrive::InputData> Turn180();
std::vector<TestDrive::InputData> ZigZag();
// A top-left label under parent that shows the driven car's position while the Coordinates feature is on.
void BuildCoordinatesLabel(GameObject& parent);
}   // namespace TestDriveTools

void RegisterTestDriveTools(Engine& engine);
