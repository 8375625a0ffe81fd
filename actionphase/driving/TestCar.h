// Marks the test vehicle of a challenge scene: the one vehicle the vehicle loader keeps there. It lives in the
// ActionPhase namespace because the content's drivable test car already owns the global name.
#pragma once

#include "platform/component.h"

namespace ActionPhase {
class TestCar final : public Component {};
}   // namespace ActionPhase
