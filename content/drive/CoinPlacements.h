// The collectible coins of the open world: the placement catalogue (every placement's ID, site, difficulty and
// whether it is a default one) with each placement's spot, the coin template, and the driving scene's placement
// groups, one per site, with the spinner of the scene's pickups.
//
// Placements stand every 100 m along the city's streets inside its perimeter (mid-block, in a lane of the
// traffic's direction; the first 300 m of the avenue ahead of the spawn hold only the forced coin), every 60 m
// along the airport's stretch of the main avenue, every 75 m along the off-road tracks (both halves of the track;
// none on the bridge) and on both sides of each border road (the transition zones). Easy coins stand in the inner
// lanes, hard ones in the outer lanes. The forced placement stands on the main avenue 30 m ahead of the city
// spawn, in the spawn's lane.
#pragma once

#include <vector>

#include "actionphase/collectibles/PlacementSaveData.h"
#include "platform/math.h"

class Engine;
class GameObject;

namespace CoinPlacements {

struct Spot {
    int ID = -1;
    PlacementSite site = PlacementSite::City;
    PlacementDifficulty difficulty = PlacementDifficulty::EASY;
    bool isDefault = false;
    Vector3 position;
};

inline constexpr int kForcedPlacementID = 1000;
inline constexpr float kForcedAhead = 30.0f;
inline constexpr float kCoinHeight = 1.0f;
inline constexpr float kTriggerRadius = 2.5f;

// Every placement, in ID order within each site.
const std::vector<Spot>& Spots();
PlacementSaveData Catalogue();

// The coins' manager with the catalogue and the forced placement (a row of the persistent managers).
void AddManagerCIG(GameObject& object);
void RegisterTemplates(Engine& engine);
// The driving scene's spinner and placement groups.
void Build(Engine& engine);

}  // namespace CoinPlacements
