// One drivable car template per car of the catalogue: a box body with a cabin and four wheels on the vehicle
// controller, each car in its own size, mass and factory paint. The template of a car is named by its
// catalogue entry's prefabName ("Car_005").
#pragma once

#include <string>
#include <vector>

#include "platform/color.h"
#include "playerdata/CarID.h"

class CarStatus;
class Engine;
class GameObject;

struct CarTemplateData {
    CarID carID = CarID::car_000;
    std::string templateName;
    Color paint;
    float length = 4.0f;        // body, metres
    float width = 1.7f;
    float height = 0.66f;       // lower body; the cabin sits on it
    float wheelRadius = 0.31f;
    float mass = 1200.0f;       // kg
};

// Every car of the local default garage configuration, car_000 to car_026, in catalogue order.
const std::vector<CarTemplateData>& AllCarTemplates();
// Builds the car that `car` describes under `root`: the part both of its templates share. The display template
// (named templateName) adds the car object; the drivable one adds the driving car object and its input.
void BuildCarTemplate(GameObject& root, const CarTemplateData& car);
// Points the car object at the built parts that looks are applied to: the body, glass and trim renderers, and
// the wheel and caliper pivots of the four corners in wheel-collider order.
void FillCarReferences(GameObject& root, CarStatus& status);
void RegisterCarTemplates(Engine& engine);
