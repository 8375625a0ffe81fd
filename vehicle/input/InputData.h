// One physics step of the four controller inputs, as the test-drive recorder stores and replays them.
#pragma once

namespace TestDrive {
struct InputData {
    float steerValue = 0.0f;
    float brakeValue = 0.0f;
    float accelValue = 0.0f;
    float handBrakeValue = 0.0f;
};
}   // namespace TestDrive
