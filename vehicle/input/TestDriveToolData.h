// A stored manoeuvre (or the recording being made): one InputData per physics step.
#pragma once

#include <vector>

#include "platform/component.h"
#include "vehicle/input/InputData.h"

namespace TestDrive {
class TestDriveToolData : public Component {
public:
    std::vector<InputData> ControlSteeps;
};
}   // namespace TestDrive
