// The driving scene's current car as the chase camera and its effects read it: its input and its vehicle
// controller, or none outside the driving scene or before the first car.
#pragma once

class ZAV_CarInput;
namespace Tarmic {
class VehicleController;
}

namespace CurrentCar {
ZAV_CarInput* Input();
Tarmic::VehicleController* Controller();
}   // namespace CurrentCar
