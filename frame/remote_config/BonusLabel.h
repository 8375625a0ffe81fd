// The bonus label of a currency pack: the base amount, then in the pack's colour the bonus amount and the
// localised bonus word. The number format and the word come from the caller (the units and localisation
// services), so the label follows the player's culture.
#pragma once

#include <functional>
#include <string>
#include <string_view>

using NumberFormatter = std::function<std::string(long long)>;

inline constexpr std::string_view kHardCurrencyBonusColour = "<color=#DCFDFF>";
inline constexpr std::string_view kSoftCurrencyBonusColour = "<color=#FFF6DA>";

// Empty when bonusPercent is 0 or less. base = reward × 100 / (bonus + 100), truncated.
std::string FormatBonusLabel(int reward, int bonusPercent, std::string_view colourTag, const NumberFormatter& format,
                             std::string_view bonusWord);
