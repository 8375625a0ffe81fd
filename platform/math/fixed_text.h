// platform/math/fixed_text.h: fixed-point text of a float for the ToString of the value types.
#pragma once

#include <string>

// decimals digits after the point, invariant. The exact binary value is rounded half away from zero, so 0.125
// at two decimals reads "0.13"; a value that rounds to zero has no sign. Infinities read "Infinity" and
// "-Infinity", NaN reads "NaN".
std::string FormatFixed(float value, int decimals);
