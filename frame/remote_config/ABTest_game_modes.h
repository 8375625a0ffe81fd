// The order of the game-mode buttons (local text "exp_game_modes_order"; never fetched).
#pragma once

#include <vector>

#include "frame/GameMode.h"
#include "frame/remote_config/ABTest_Variant.h"
#include "frame/remote_config/GameModesConfig.h"
#include "frame/remote_config/Game_modes_order_Item.h"
#include "frame/remote_config/RemoteBuildResult.h"

class ABTest_game_modes : public ABTest_Variant {
public:
    std::vector<Game_modes_order_Item> game_modes_order;   // raw rows, dropped by Initialize
    std::vector<GameModesConfig> gameModesOrder;

    // Cuts each button name at its last underscore and reads the rest as a mode in any letter case; a name
    // without an underscore or naming no mode stops the reading. The unlock distance is copied as it stands,
    // not multiplied by 1000: the configuration may already hold metres.
    RemoteBuildResult Initialize();
    // Callers ask only for modes that the order lists.
    int GetGameModePosition(GameMode mode) const;
    int GetGameModeMetersToUnlock(GameMode mode) const;

    template <class V>
    void Fields(V& v)
    {
        ABTest_Variant::Fields(v);
        v("game_modes_order", game_modes_order);
        v.NotSerialized("gameModesOrder", gameModesOrder);
    }

private:
    const GameModesConfig* Find(GameMode mode) const;
};
