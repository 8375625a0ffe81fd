#include "frame/assetpacks/DeliveryLoader.h"

#include <gtest/gtest.h>

#include "GameHarness.h"

// A second loader (a later scene's copy, or the same one started again after a reload) does not report the packs
// loaded again, and the HD packs stay absent on this build.
TEST(DeliveryLoaderTest, ReportsItsPacksLoadedOnceWithTheHdPacksAbsent)
{
    GameHarness game;
    int raised = 0;
    DeliveryLoader::BundlesLoaded.Add(EventKey::Explicit(&raised), [&] { ++raised; });
    game->CreateGameObject("DeliveryLoader").AddComponent<DeliveryLoader>().Initialize(nullptr);
    game.frames(2);
    EXPECT_EQ(raised, 1);
    game->CreateGameObject("LaterLoader").AddComponent<DeliveryLoader>();
    game.frames(2);
    EXPECT_EQ(raised, 1);
    EXPECT_FALSE(DeliveryLoader::hdBundlesDownloaded);
}
