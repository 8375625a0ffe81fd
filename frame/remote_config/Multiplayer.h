// Online play's availability: the switch, the distance that unlocks it and the countries (codes joined by
// "//"; "any_country" admits every country).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

struct Multiplayer {
    bool multiplayer_enabled = false;
    std::int32_t meters_to_unlock = 0;
    std::optional<std::string> countries_list;   // absent in a text that does not carry it

    template <class V>
    void Fields(V& v)
    {
        v("multiplayer_enabled", multiplayer_enabled);
        v("meters_to_unlock", meters_to_unlock);
        v("countries_list", countries_list);
    }
};
