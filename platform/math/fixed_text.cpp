#include "platform/math/fixed_text.h"

#include <cmath>
#include <cstdio>

namespace {

// A float has at most 149 fraction digits, so this many print its binary value exactly.
constexpr int kExactFractionDigits = 150;

// Adds one unit in the last place of a digit string (with a '.' somewhere or not), carrying leftwards.
void IncrementDigits(std::string& digits)
{
    for (std::size_t i = digits.size(); i-- > 0;) {
        if (digits[i] == '.') continue;
        if (digits[i] != '9') { ++digits[i]; return; }
        digits[i] = '0';
    }
    digits.insert(digits.begin(), '1');
}

}   // namespace

std::string FormatFixed(float value, int decimals)
{
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0.0f ? "-Infinity" : "Infinity";
    decimals = decimals < 0 ? 0 : (decimals >= kExactFractionDigits ? kExactFractionDigits - 1 : decimals);

    char exact[64 + kExactFractionDigits];
    std::snprintf(exact, sizeof exact, "%.*f", kExactFractionDigits, std::fabs(static_cast<double>(value)));
    const std::string text = exact;
    const std::size_t point = text.find('.');
    const std::size_t keep = decimals == 0 ? point : point + 1 + static_cast<std::size_t>(decimals);
    std::string digits = text.substr(0, keep);
    const std::size_t firstDropped = decimals == 0 ? point + 1 : keep;
    if (firstDropped < text.size() && text[firstDropped] >= '5') IncrementDigits(digits);

    const bool isZero = digits.find_first_not_of("0.") == std::string::npos;
    if (value < 0.0f && !isZero) digits.insert(digits.begin(), '-');
    return digits;
}
