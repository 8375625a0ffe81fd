/*
 * Assembles the online-play pack from the match's settings, colours and spawn poses and from the
 * car, canvas and minimap parts. Register hands BuildPack to the delivery loader, so it has to run
 * before the pack is loaded; what must exist outside the pack (emojis, layers and the pause
 * screen's template) is registered there directly.
 */
#include "content/multiplayer/MultiplayerPackContent.h"

#include <memory>

#include "content/multiplayer/MinimapRigContent.h"
#include "content/multiplayer/MultiplayerCarContent.h"
#include "content/multiplayer/OnlineCanvasContent.h"
#include "content/sectors/WorldLayout.h"
#include "frame/assetpacks/AssetBundle.h"
#include "frame/assetpacks/DeliveryLoader.h"
#include "multiplayer/car/NetCarLayers.h"
#include "multiplayer/match/MultiplayerColors.h"
#include "multiplayer/match/MultiplayerSettings.h"
#include "multiplayer/match/MultiplayerSpawns.h"
#include "platform/asset_packs.h"
#include "platform/engine.h"

namespace {
// Builds the start poses, as many as maxNumPlayers below; raise the two together.
std::shared_ptr<MultiplayerSpawns> MultiplayerPackSpawns()
{
    // Two rows of ten along the eastbound lanes east of the city spawn, 12 m apart, facing east.
    auto spawns = std::make_shared<MultiplayerSpawns>();
    const Quaternion east = Quaternion::AngleAxis(90.0f, {0, 1, 0});
    for (int i = 0; i < 20; ++i) {
        // Even indices take the middle of the first lane, odd ones that of the second.
        const float lane = (i % 2 == 0 ? 0.5f : 1.5f) * WorldLayout::kLaneWidth;
        // The integer division pairs the cars: 0 and 1 start level at the city spawn's x, 18 and
        // 19 at 9 * 12 = 108 m further on.
        const float x = WorldLayout::kCitySpawnPosition.x + 12.0f * static_cast<float>(i / 2);
        spawns->spawnPoints.push_back({{x, 0.0f, WorldLayout::kMainAvenueZ - lane}, east});
    }
    return spawns;
}

// Twelve colours for up to twenty players, so a full room cannot give everyone a colour of their
// own.
std::shared_ptr<MultiplayerColors> MultiplayerPackColors()
{
    auto palette = std::make_shared<MultiplayerColors>();
    palette->colors = {{0.91f, 0.20f, 0.20f, 1}, {0.96f, 0.55f, 0.13f, 1}, {0.98f, 0.84f, 0.18f, 1},
                       {0.55f, 0.82f, 0.22f, 1}, {0.16f, 0.70f, 0.35f, 1}, {0.13f, 0.74f, 0.72f, 1},
                       {0.20f, 0.60f, 0.95f, 1}, {0.25f, 0.35f, 0.88f, 1}, {0.55f, 0.30f, 0.85f, 1},
                       {0.90f, 0.35f, 0.70f, 1}, {0.95f, 0.95f, 0.95f, 1}, {0.35f, 0.35f, 0.38f, 1}};
    return palette;
}
}  // namespace

// Fills the bundle if it is this pack; for another name it returns and leaves the bundle
// untouched.
void MultiplayerPackContent::BuildPack(AssetBundle& bundle, const AssetPackContents& contents)
{
    if (contents.name != kPack) return;
    auto settings = std::make_shared<MultiplayerSettings>();
    settings->maxNumPlayers = 20;
    // The list has one fleet, the one currentFleet selects.
    settings->fleets = {{"ZUNO_Production", kProductionFleetId}};
    settings->currentFleet = FleetName::ZUNO_Production;
    settings->defaultQueue = QueueName::freeMode;
    bundle.AddAsset(MultiplayerSettings::kAssetName, settings);
    bundle.AddAsset(MultiplayerColors::kAssetName, MultiplayerPackColors());
    bundle.AddAsset(MultiplayerSpawns::kAssetName, MultiplayerPackSpawns());
    MultiplayerCarContent::AddToPack(bundle);
    OnlineCanvasContent::AddToPack(bundle);
    MinimapRigContent::AddToPack(bundle);
}

// Builds nothing of the pack itself: BuildPack is passed on as a function for the loader to call.
void MultiplayerPackContent::Register(Engine& engine)
{
    DeliveryLoader::RegisterBundleBuilder("MultiplayerPackContent", BuildPack);
    MultiplayerCarContent::RegisterEmojis(engine);
    NetCarLayers::Register(engine.layers());
    OnlineCanvasContent::Register(engine);
}
