// The developer overlays' rate labels: "00" to "99" made once, so a label that shows the frame rate every frame
// builds no new text.
#pragma once

#include <array>
#include <string>

using TwoDigitStrings = std::array<std::string, 100>;

const TwoDigitStrings& TwoDigitStringTable();
// The rate of a mean frame time in seconds, rounded half to even and capped at 99; 0 for a zero, negative or
// not-a-number time.
int TwoDigitRate(float averageSeconds);
