// The online-play pack's data: the settings, the colour palette and the spawn poses in the main avenue.
#include "content/multiplayer/MultiplayerPackContent.h"

#include <gtest/gtest.h>

#include <set>

#include "content/sectors/WorldLayout.h"
#include "frame/assetpacks/AssetBundle.h"
#include "multiplayer/match/MultiplayerColors.h"
#include "multiplayer/match/MultiplayerSettings.h"
#include "multiplayer/match/MultiplayerSpawns.h"
#include "platform/asset_packs.h"

TEST(MultiplayerPack, HoldsTheSettingsTwelveColoursAndTwentySpawnsInTheAvenue)
{
    AssetBundle other("extra_content");
    MultiplayerPackContent::BuildPack(other, AssetPackContents{.name = "extra_content", .files = {}});
    EXPECT_EQ(other.LoadAsset<MultiplayerSettings>(MultiplayerSettings::kAssetName), nullptr) << "its own pack alone";

    AssetBundle pack(MultiplayerPackContent::kPack);
    MultiplayerPackContent::BuildPack(pack, AssetPackContents{.name = "multiplayer", .files = {}});
    const auto settings = pack.LoadAsset<MultiplayerSettings>("MultiplayerSettings");
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->maxNumPlayers, 20);
    EXPECT_EQ(settings->defaultQueue, QueueName::freeMode);
    EXPECT_EQ(settings->GetFleetID(), MultiplayerPackContent::kProductionFleetId);

    const auto colors = pack.LoadAsset<MultiplayerColors>("MultiplayerColors");
    ASSERT_NE(colors, nullptr);
    ASSERT_EQ(colors->colors.size(), 12u);
    for (const Color& color : colors->colors) EXPECT_GE(color.a, 0.96f) << "a palette colour is never taken for unset";

    const auto spawns = pack.LoadAsset<MultiplayerSpawns>("MultiplayerSpawns");
    ASSERT_NE(spawns, nullptr);
    ASSERT_EQ(spawns->spawnPoints.size(), 20u);
    std::set<std::pair<float, float>> places;
    for (const SpawnTransform& spawn : spawns->spawnPoints) {
        places.insert({spawn.position.x, spawn.position.z});
        EXPECT_LT(spawn.position.z, WorldLayout::kMainAvenueZ) << "eastbound lanes";
        EXPECT_GT(spawn.position.z, WorldLayout::kMainAvenueZ - WorldLayout::kRoadHalfWidth);
        EXPECT_TRUE(WorldLayout::kCity.Contains(spawn.position.x, spawn.position.z));
        EXPECT_NEAR((spawn.rotation * Vector3{0, 0, 1}).x, 1.0f, 1e-4f) << "facing east";
    }
    EXPECT_EQ(places.size(), 20u) << "no two cars on one spot";
    EXPECT_EQ(spawns->ForClient(21).position.x, spawns->spawnPoints[1].position.x);
}
