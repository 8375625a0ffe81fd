// Marks a test vehicle: the driving scene dresses it in the test livery, and a challenge scene's vehicle loader
// keeps it as the one vehicle to drive.
#pragma once

#include "platform/component.h"

class TestCar : public Component {};
