/*
 * Splits a pack's total into base and bonus and joins them into one coloured label.
 */
#include "frame/remote_config/BonusLabel.h"

std::string FormatBonusLabel(int reward, int bonusPercent, std::string_view colourTag, const NumberFormatter& format,
                             std::string_view bonusWord)
{
    if (bonusPercent <= 0) return {};
    const long long base = static_cast<long long>(reward) * 100 / (static_cast<long long>(bonusPercent) + 100);
    std::string label = format(base);
    label += " + ";
    label += colourTag;
    // Taking the remainder keeps the sum exact: 1000 at 15 percent gives 869 + 131.
    label += format(reward - base);
    label += " ";
    label += bonusWord;
    label += "</color>";
    return label;
}
