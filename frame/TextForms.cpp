/*
 * Writes a float as its shortest round-trip text, then rewrites any exponent as upper-case E, a
 * sign and at least two digits.
 */
#include "frame/TextForms.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

std::string DefaultFloatText(float value)
{
    // Taken out first because to_chars would spell these values "nan" and "inf".
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char text[32];
    // The shortest form of a float fits well within 32 characters, so the error code can be
    // ignored.
    const auto [end, error] = std::to_chars(text, text + sizeof text, value);
    (void)error;
    std::string result(text, end);
    const auto exponent = result.find('e');
    if (exponent == std::string::npos) return result;
    // "1e-05" in the upper-case, signed form of the other texts: "1E-05", "1E+15".
    std::string mantissa = result.substr(0, exponent);
    std::string power = result.substr(exponent + 1);
    const char sign = power[0] == '-' ? '-' : '+';
    if (power[0] == '-' || power[0] == '+') power.erase(0, 1);
    if (power.size() < 2) power = std::string(2 - power.size(), '0') + power;
    return mantissa + "E" + sign + power;
}
