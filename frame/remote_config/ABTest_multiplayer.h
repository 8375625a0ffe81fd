// Online play's availability (key "abtest_multiplayer"). Both lookups read the object of the set in use,
// whichever object they are called on; callers hand that object in.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "frame/remote_config/ABTest_Variant.h"
#include "frame/remote_config/Multiplayer.h"

class Logger;

class ABTest_multiplayer : public ABTest_Variant {
public:
    Multiplayer multiplayer;

    // False while the player's country is unknown.
    static bool IsMultiplayerAvailable(const ABTest_multiplayer& inUse, const std::optional<std::string>& country,
                                       Logger& log);
    // An exact (case-sensitive) entry or "any_country" admits the country; a missing list or country is
    // logged and admits nothing.
    static bool IsAvailableCountry(const ABTest_multiplayer& inUse, const std::optional<std::string>& country,
                                   Logger& log);

    template <class V>
    void Fields(V& v)
    {
        ABTest_Variant::Fields(v);
        v("multiplayer", multiplayer);
    }
};
