// Marks a test vehicle: the driving scene dresses it in the test livery, and a challenge scene's vehicle loader
// keeps it as the one vehicle to drive. It lives in the ActionPhase namespace because the content's drivable test
// car already owns the global name.
#pragma once

#include "platform/component.h"

namespace ActionPhase {
class TestCar final : public Component {};
}   // namespace ActionPhase
