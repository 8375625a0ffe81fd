// The coin placement catalogue against the local placement counts and the world layout.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "content/drive/CoinPlacements.h"
#include "content/sectors/WorldLayout.h"

TEST(CoinPlacements, EverySiteHasUniqueIdsAndAtLeastTheLocalCountsOfEachDifficulty)
{
    const PlacementSaveData catalogue = CoinPlacements::Catalogue();
    ASSERT_EQ(catalogue.site.size(), 4u);
    std::set<int> ids;
    std::size_t total = 0;
    const struct {
        PlacementSite site;
        std::size_t easy, hard;
    } local[] = {{PlacementSite::City, 40, 15}, {PlacementSite::Airpoty, 20, 8},
                 {PlacementSite::TransitionZone, 10, 4}, {PlacementSite::OffRoad, 25, 10}};
    for (const auto& row : local) {
        const PlacementInfo* info = catalogue.InfoOf(row.site);
        ASSERT_TRUE(info);
        EXPECT_GE(info->easyPlacement.size(), row.easy) << static_cast<int>(row.site);
        EXPECT_GE(info->hardPlacement.size(), row.hard) << static_cast<int>(row.site);
        for (const auto* list : {&info->easyPlacement, &info->hardPlacement}) {
            for (const PlacementInfo::Data& data : *list) ids.insert(data.ID);
            total += list->size();
        }
    }
    EXPECT_EQ(ids.size(), total) << "an ID occurs once across sites and difficulties";
    const PlacementInfo* city = catalogue.InfoOf(PlacementSite::City);
    bool forcedIsCityEasy = false;
    for (const PlacementInfo::Data& data : city->easyPlacement) forcedIsCityEasy |= data.ID == CoinPlacements::kForcedPlacementID;
    EXPECT_TRUE(forcedIsCityEasy);
}

TEST(CoinPlacements, TheForcedCoinStandsAloneInTheSpawnLaneThirtyMetresAhead)
{
    using namespace WorldLayout;
    for (const CoinPlacements::Spot& spot : CoinPlacements::Spots()) {
        const Vector3 ahead = spot.position - kCitySpawnPosition;
        const bool inSpawnLane = std::abs(ahead.z) < kLaneWidth && ahead.x > 0.0f && ahead.x < 300.0f;
        if (spot.ID == CoinPlacements::kForcedPlacementID) {
            EXPECT_NEAR(ahead.x, CoinPlacements::kForcedAhead, 1e-3f);
            EXPECT_NEAR(ahead.z, 0.0f, 1e-3f);
            continue;
        }
        EXPECT_FALSE(inSpawnLane) << spot.ID;
        EXPECT_TRUE(kCity.Contains(spot.position.x, spot.position.z) || kAirport.Contains(spot.position.x, spot.position.z) ||
                    kOffroad.Contains(spot.position.x, spot.position.z))
            << spot.ID;
    }
}
