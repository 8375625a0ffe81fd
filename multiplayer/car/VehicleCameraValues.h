// Marks the object on an online car that the chase camera follows, with the car's own camera values.
#pragma once

#include "platform/component.h"

class VehicleCameraValues : public Component {};
