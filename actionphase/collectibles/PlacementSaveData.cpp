/*
 * Looks up a site's placements in two parallel lists and gives a difficulty its display name.
 */
#include "actionphase/collectibles/PlacementSaveData.h"

const char* PlacementDifficultyName(PlacementDifficulty difficulty)
{
    return difficulty == PlacementDifficulty::HARD ? "HARD" : "EASY";
}

const PlacementInfo* PlacementSaveData::InfoOf(PlacementSite placementSite) const
{
    // Stops at the shorter list, so a site without a matching info entry counts as unlisted.
    for (std::size_t i = 0; i < site.size() && i < info.size(); ++i) {
        if (site[i] == placementSite) return &info[i];
    }
    return nullptr;
}
