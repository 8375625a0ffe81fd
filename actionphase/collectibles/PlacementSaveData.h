// The coin placement catalogue: per site, the easy and the hard placements (each an ID that matches one
// ItemPlacement in the world, and whether it is one of the site's default placements).
#pragma once

#include <vector>

enum class PlacementSite : int { City = 0, Airpoty = 1, TransitionZone = 2, OffRoad = 3 };
enum class PlacementDifficulty : int { EASY = 0, HARD = 1 };
enum class CIGState : int { Pickeable = 0, Ghost = 1, Nothing = 2 };

inline constexpr PlacementSite kPlacementSites[] = {PlacementSite::City, PlacementSite::Airpoty,
                                                    PlacementSite::TransitionZone, PlacementSite::OffRoad};

const char* PlacementDifficultyName(PlacementDifficulty difficulty);

class PlacementInfo {
public:
    struct Data {
        int ID = -1;
        bool isDefault = false;
    };

    std::vector<Data> hardPlacement;
    std::vector<Data> easyPlacement;
};

// `site` and `info` run in parallel: info[i] lists the placements of site[i].
class PlacementSaveData {
public:
    std::vector<PlacementSite> site;
    std::vector<PlacementInfo> info;

    // The placements of a site; null when the catalogue does not list it.
    const PlacementInfo* InfoOf(PlacementSite placementSite) const;
};
