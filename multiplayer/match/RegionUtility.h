// The server region of a player: the country located at start-up goes through a fixed country -> region
// table and is matched against the regions the hosting service offers for the game's fleet. No latency is
// measured; every region carries 50 ms and no loss.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "multiplayer/match/MultiplayQoSRegions.h"
#include "multiplayer/match/Region.h"

class RegionUtility {
public:
    static constexpr std::size_t kMaxReplyBytes = std::size_t{64} << 10;

    // Region name -> country names, in table order: "europe-west1" first, then seven regions with no country.
    static const std::vector<std::pair<std::string, std::vector<std::string>>>& regionCountryPair();
    // Country name -> region name; keys compare exactly, letter case included.
    static const std::unordered_map<std::string, std::string>& countryRegionPair();

    // The region of a country among the fleet's regions (in the order their ids first appeared; null when the
    // fleet's list is not known). "Unknown"/"----" for a country the table does not hold; "europe-west1" with
    // the fallback id when the fleet offers no region of the table's name.
    static Region GetRegion(const std::string& country, const std::vector<Region>* regions,
                            const std::string& fallbackRegionId);

    // The rows of a reply body: a JSON array of at most kMaxReplyBytes whose objects' members are matched
    // ignoring letter case; anything else gives no rows and the reason in error.
    static std::optional<std::vector<MultiplayQoSRegions>> ReadRows(std::string_view body, std::string& error);
    // One region per new region id in row order, each with the QoS ids of its rows in order.
    static std::vector<Region> BuildRegions(const std::vector<MultiplayQoSRegions>& rows);
};
