/*
 * Turns button names into game modes and answers position and unlock distance from the resulting
 * entries. Both queries go through Find, where the first entry of a mode wins.
 */
#include "frame/remote_config/ABTest_game_modes.h"

#include <cassert>
#include <optional>
#include <string>

#include "frame/remote_config/EnumMemberName.h"

RemoteBuildResult ABTest_game_modes::Initialize()
{
    gameModesOrder.clear();
    for (const Game_modes_order_Item& row : game_modes_order) {
        // The last underscore counts, so a mode name may hold underscores itself: "a_b_button" is
        // cut to "a_b".
        const std::size_t cut = row.game_mode_button.rfind('_');
        if (cut == std::string::npos) return RemoteBuildResult::Fail("'" + row.game_mode_button + "' has no underscore");
        const std::optional<GameMode> mode = ParseMemberNameIgnoreCase<GameMode>(row.game_mode_button.substr(0, cut));
        if (!mode) return RemoteBuildResult::Fail("'" + row.game_mode_button + "' names no game mode");
        gameModesOrder.push_back({*mode, row.order, row.kilometers_to_unlock});
    }
    // Reached only when all rows resolved; a failed run keeps the raw rows.
    game_modes_order.clear();
    return RemoteBuildResult::Ok();
}

const GameModesConfig* ABTest_game_modes::Find(GameMode mode) const
{
    for (const GameModesConfig& entry : gameModesOrder)
        if (entry.gameMode == mode) return &entry;
    return nullptr;
}

int ABTest_game_modes::GetGameModePosition(GameMode mode) const
{
    const GameModesConfig* entry = Find(mode);
    // The assert stops a debug build on a missing mode; with NDEBUG defined the answer is 0.
    assert(entry && "the game-mode order lists every mode its screen asks for");
    return entry ? entry->order : 0;
}

// A mode without a row is not guarded by distance.
int ABTest_game_modes::GetGameModeMetersToUnlock(GameMode mode) const
{
    const GameModesConfig* entry = Find(mode);
    return entry ? entry->metersToUnlock : 0;
}
