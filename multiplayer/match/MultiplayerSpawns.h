// The spawn poses of an online match: the car of client id n starts at spawnPoints[n mod 20].
#pragma once

#include <cstdint>
#include <vector>

#include "multiplayer/match/SpawnTransform.h"
#include "platform/asset.h"

class MultiplayerSpawns final : public Asset {
public:
    static constexpr const char* kAssetName = "MultiplayerSpawns";
    static constexpr std::uint64_t kCycle = 20;

    MultiplayerSpawns() : Asset(kAssetName) {}

    std::vector<SpawnTransform> spawnPoints;

    // The pose of a client's car; the origin when there are fewer poses than the cycle reaches.
    SpawnTransform ForClient(std::uint64_t clientId) const
    {
        const std::uint64_t index = clientId % kCycle;
        return index < spawnPoints.size() ? spawnPoints[index] : SpawnTransform{};
    }
};
