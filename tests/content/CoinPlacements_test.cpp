// The coin placement catalogue against the local placement counts and the world layout, and the coin's look.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "EngineHarness.h"
#include "actionphase/collectibles/ItemPlacement.h"
#include "content/drive/CoinPlacements.h"
#include "content/sectors/WorldLayout.h"
#include "platform/material.h"
#include "platform/mesh.h"
#include "platform/mesh_renderer.h"
#include "platform/texture.h"
#include "platform/transform.h"

// Checks the coins as saved data, as positions on the map and as a built object. The first two
// tests read CoinPlacements without an engine and are tied by kForcedPlacementID, which must name
// an easy city entry and is the one spot allowed in the lane ahead of the spawn. The last test
// registers the templates in a harness before it instantiates the coin by name, then follows the
// object down to its "Flash" child, whose mesh and texture together make the glow.
TEST(CoinPlacements, EverySiteHasUniqueIdsAndAtLeastTheLocalCountsOfEachDifficulty)
{
    const PlacementSaveData catalogue = CoinPlacements::Catalogue();
    ASSERT_EQ(catalogue.site.size(), 4u);
    std::set<int> ids;
    std::size_t total = 0;
    // These are minimums, so a richer catalogue still passes: 95 easy and 37 hard entries over the
    // four sites.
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
    // The set drops repeats while total counts every entry, so a single ID used twice leaves the
    // set one short.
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
        // The lane is a strip along +x, less than kLaneWidth to either side of the spawn's z. Both
        // ends are open, so a spot level with the spawn or exactly 300 m ahead is outside it.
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

// The glow behind a coin is a round halo on its quad: the texture spread once over the quad fades to nothing
// before the quad's edges and corners, evenly in every direction, so no square shows round the coin.
TEST(CoinPlacements, TheCoinsGlowIsARoundHaloWithoutASquareEdge)
{
    EngineHarness game;
    CoinPlacements::RegisterTemplates(game.engine());
    GameObject* coin = game->Instantiate(ItemPlacement::kCoinTemplate);
    ASSERT_NE(coin, nullptr);
    Transform* flash = coin->transform().Find("Flash");
    ASSERT_NE(flash, nullptr);
    const auto* mesh = flash->gameObject().GetComponent<MeshFilter>()->sharedMesh().get();
    ASSERT_EQ(mesh->uv().size(), mesh->vertices().size());
    for (const Vector2& uv : mesh->uv()) {
        EXPECT_TRUE((uv.x == 0.0f || uv.x == 1.0f) && (uv.y == 0.0f || uv.y == 1.0f)) << uv.x << ", " << uv.y;
    }
    const auto texture = std::dynamic_pointer_cast<Texture2D>(flash->gameObject().GetComponent<MeshRenderer>()->sharedMaterial()->mainTexture());
    ASSERT_NE(texture, nullptr);
    const int n = texture->width();
    const auto alphaAt = [&](float u, float v) {
        // Adding 0.5 before the cast rounds to the nearest texel: on a 64 texel side, 0.5 reads
        // texel 32 and 1.0 reads 63, the last. The width serves for both axes, so the texture is
        // taken to be square.
        return texture->GetPixel(static_cast<int>(u * (n - 1) + 0.5f), static_cast<int>(v * (n - 1) + 0.5f)).a;
    };
    EXPECT_GT(alphaAt(0.5f, 0.5f), 0.9f);
    for (const Vector2 edge : {Vector2(0.0f, 0.5f), Vector2(1.0f, 0.5f), Vector2(0.5f, 0.0f), Vector2(0.5f, 1.0f),
                               Vector2(0.0f, 0.0f), Vector2(1.0f, 1.0f), Vector2(0.0f, 1.0f)}) {
        EXPECT_LT(alphaAt(edge.x, edge.y), 0.01f) << edge.x << ", " << edge.y;
    }
    // Halfway out along an axis and along a diagonal: the same strength.
    const float diagonal = 0.5f + 0.25f / std::sqrt(2.0f);
    // Both points lie 0.25 from the centre: 0.25 / sqrt(2) is about 0.177, so the diagonal one is
    // at (0.677, 0.677).
    EXPECT_NEAR(alphaAt(0.75f, 0.5f), alphaAt(diagonal, diagonal), 0.05f);
    // Without this lower bound two fully transparent points would also count as equally strong.
    EXPECT_GT(alphaAt(0.75f, 0.5f), 0.1f);
}
