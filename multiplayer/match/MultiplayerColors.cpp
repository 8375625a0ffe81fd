/*
 * Hands out random player colours from a palette asset that is loaded on demand and kept until
 * ResetForNewRun.
 */
#include "multiplayer/match/MultiplayerColors.h"

#include "frame/templates/IndirectReference.h"
#include "platform/datetime.h"

std::shared_ptr<MultiplayerColors> MultiplayerColors::instance;
bool MultiplayerColors::seeded = false;

Color MultiplayerColors::Random()
{
    // A load that gives null is tried again on the next call.
    if (!instance) instance = IndirectReference<MultiplayerColors>(kPack, kAssetName).LoadAsset();
    Engine& engine = GameHost::engine();
    if (!seeded) {
        // Set before the palette is checked, so a call that finds no colours still uses up the one
        // reseeding.
        seeded = true;
        engine.random().InitState(static_cast<int>(static_cast<std::uint32_t>(DateTime::Now().Ticks())));
    }
    if (!instance || instance->colors.empty()) return Color(0, 0, 0, 0);
    const int k = engine.random().Range(0, static_cast<int>(instance->colors.size()));
    return instance->colors[static_cast<std::size_t>(k)];
}

void MultiplayerColors::ResetForNewRun()
{
    instance.reset();
    seeded = false;
}
