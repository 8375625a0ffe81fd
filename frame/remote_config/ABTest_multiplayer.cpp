/*
 * Decides whether online play is offered, from an on/off switch and a country list held in one
 * string. IsMultiplayerAvailable adds the switch to the country test, and an unknown country ends
 * it before anything is logged.
 */
#include "frame/remote_config/ABTest_multiplayer.h"

#include "platform/log.h"

bool ABTest_multiplayer::IsMultiplayerAvailable(const ABTest_multiplayer& inUse, const std::optional<std::string>& country,
                                                Logger& log)
{
    if (!country) return false;
    return inUse.multiplayer.multiplayer_enabled && IsAvailableCountry(inUse, country, log);
}

bool ABTest_multiplayer::IsAvailableCountry(const ABTest_multiplayer& inUse, const std::optional<std::string>& country,
                                            Logger& log)
{
    if (!inUse.multiplayer.countries_list) {
        log.Error("[ABTest_multiplayer] Countries null");
        return false;
    }
    if (!country) {
        log.Error("[ABTest_multiplayer] Country null");
        return false;
    }
    std::string_view list = *inUse.multiplayer.countries_list;
    for (;;) {
        // With "ES//FR" the first pass compares "ES", then skips the two slashes and compares
        // "FR", where no separator is left and the search ends. Entries are not trimmed.
        const std::size_t cut = list.find("//");
        const std::string_view entry = list.substr(0, cut);
        if (entry == *country || entry == "any_country") return true;
        if (cut == std::string_view::npos) return false;
        list.remove_prefix(cut + 2);
    }
}
