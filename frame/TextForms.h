// The default text forms that breadcrumbs and log lines print numbers and flags in: a float as the shortest
// text that reads back to the same value ("0.1", "60", "1E-05"), a flag as "True" or "False".
#pragma once

#include <string>

std::string DefaultFloatText(float value);
inline std::string BoolText(bool value) { return value ? "True" : "False"; }
