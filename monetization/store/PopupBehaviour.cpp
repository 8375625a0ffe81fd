/*
 * Turns one remote configuration row into a popup rule, translating its id to an enum value and
 * its screen flags to a list of placements.
 */
#include "monetization/store/PopupBehaviour.h"

#include "frame/remote_config/EnumMemberName.h"

std::optional<PopupBehaviour> PopupBehaviour::FromRow(const Pop_ups_Item& row)
{
    const std::optional<ABTest_popups::PopupType> type = ParseMemberName<ABTest_popups::PopupType>(row.pop_up_id);
    if (!type) return std::nullopt;
    using P = ABTest_popups::Placements;
    PopupBehaviour rule;
    rule.regularTimer = row.timer_between_pop_ups;
    rule.firstTimer = row.first_timer;
    rule.firstSessionTimer = row.first_pop_up_session_timer;
    rule.popupType = *type;
    // Pairs each flag with its placement, so a row with only main_menu and pause set yields those
    // two, in table order. A new placement needs its own pair here, or rules can't target it.
    const std::pair<bool, P> flags[] = {{row.main_menu, P::main_menu}, {row.game_modes_menu, P::game_modes_menu},
                                        {row.garage, P::garage},       {row.iap_shop, P::iap_shop},
                                        {row.pause, P::pause},         {row.challenge_ends, P::challenge_ends},
                                        {row.car_claimed, P::car_claimed}};
    for (const auto& [set, placement] : flags)
        if (set) rule.availableScreens.push_back(placement);
    rule.priority = row.priority;
    rule.sessions = row.sessions;
    rule.timesPerSession = row.times_per_session;
    return rule;
}
