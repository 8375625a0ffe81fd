/*
 * Builds one rich-text line per placement by asking the ads facade about each in turn; without a
 * facade each placement reads "False".
 */
#include "monetization/ads/DebugTriggerMasks.h"

#include "monetization/ads/Network_Analytic_Placement.h"
#include "monetization/ads/TorvaneAds.h"

std::string DebugTriggerMasks::TriggerText()
{
    const Refactor::TorvaneAds* ads = Refactor::TorvaneAds::instance();
    std::string text;
    const int last = static_cast<int>(Network_Analytic_Placement::debug_countdown);
    // Counting from 1 leaves out the value 0, and debug_countdown must stay the last enumerator,
    // since a placement after it would not be listed.
    for (int value = 1; value <= last; ++value) {
        const auto placement = static_cast<Network_Analytic_Placement>(value);
        const bool active = ads && ads->IsTherePlacement(placement);
        text += std::string(EnumName(placement).value_or("")) + (active ? "\t<color=green>True" : "\t<color=red>False") + "</color> \n";
    }
    return text;
}

void DebugTriggerMasks::Refresh()
{
    if (Text* label = lb_trigger_mask.get()) label->SetText(TriggerText());
}
