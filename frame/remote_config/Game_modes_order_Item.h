// A raw row of the game-mode screen: the button's name (the mode, an underscore and a suffix), its order and
// the distance that unlocks it.
#pragma once

#include <cstdint>
#include <string>

struct Game_modes_order_Item {
    std::string game_mode_button;
    std::int32_t order = 0;
    std::int32_t kilometers_to_unlock = 0;

    template <class V>
    void Fields(V& v)
    {
        v("game_mode_button", game_mode_button);
        v("order", order);
        v("kilometers_to_unlock", kilometers_to_unlock);
    }
};
