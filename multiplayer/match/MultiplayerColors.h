// The palette of player colours, the asset "MultiplayerColors" of the pack "multiplayer".
#pragma once

#include <memory>
#include <vector>

#include "platform/asset.h"
#include "platform/color.h"
#include "platform/run_wide_state.h"

class MultiplayerColors final : public Asset {
public:
    static constexpr const char* kPack = "multiplayer";
    static constexpr const char* kAssetName = "MultiplayerColors";

    MultiplayerColors() : Asset(kAssetName) {}

    std::vector<Color> colors;

    static std::shared_ptr<MultiplayerColors> instance;
    // A colour of the palette, uniformly. The first call loads the asset and reseeds the engine's shared
    // generator from the local time; later calls do not. Transparent black while the asset is missing.
    static Color Random();
    static void ResetForNewRun();
    TORVANE_RUN_WIDE_STATE(MultiplayerColors);

private:
    static bool seeded;
};
