// The online settings asset "MultiplayerSettings" of the pack "multiplayer": players per server, the known
// fleets, the fleet whose regions are asked for and the queue of every search.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "multiplayer/match/FleetName.h"
#include "multiplayer/match/Fleets.h"
#include "multiplayer/match/QueueName.h"
#include "platform/asset.h"
#include "platform/run_wide_state.h"

class MultiplayerSettings final : public Asset {
public:
    static constexpr const char* kPack = "multiplayer";
    static constexpr const char* kAssetName = "MultiplayerSettings";

    MultiplayerSettings() : Asset(kAssetName) {}

    std::uint16_t maxNumPlayers = 20;
    std::vector<Fleets> fleets;
    FleetName currentFleet = FleetName::ZUNO_Production;
    QueueName defaultQueue = QueueName::freeMode;
    // The hosting service's id of "europe-west1", taken when the fleet lists no region of the table's name.
    std::string fallbackRegionId = "c4a0e2f8-1b7d-4e39-8f56-2a9d3c71e0b4";

    // The asset from the pack, loaded on first use and kept; null (after the reference's error line) while the
    // pack is not loaded, tried again on the next use.
    static std::shared_ptr<MultiplayerSettings> instance();
    static void ResetForNewRun();
    TORVANE_RUN_WIDE_STATE(MultiplayerSettings);

    std::string GetFleetID() const { return GetFleetID(currentFleet); }
    // The ID of the first entry named after the member, letter case significant; "" when none.
    std::string GetFleetID(FleetName fleet) const;
};
