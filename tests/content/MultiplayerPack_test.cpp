// The online-play pack's data: the settings, the colour palette and the spawn poses in the main avenue.
#include "content/multiplayer/MultiplayerPackContent.h"

#include <gtest/gtest.h>

#include <set>

#include "GameHarness.h"
#include "content/cars/CarAudio.h"
#include "content/cars/CarTemplates.h"
#include "content/cars/DrivableCarTemplates.h"
#include "content/setup/GameLayers.h"
#include "platform/line_renderer.h"
#include "platform/layers.h"
#include "platform/camera.h"
#include "multiplayer/hud/MinimapIndicator.h"
#include "multiplayer/hud/MiniMap.h"
#include "content/sectors/SectorKit.h"
#include "content/multiplayer/MultiplayerCarContent.h"
#include "content/multiplayer/MinimapRigContent.h"
#include "content/sectors/WorldLayout.h"
#include "frame/templates/IndirectReference_GameObject.h"
#include "multiplayer/car/NetCarLayers.h"
#include "multiplayer/car/NetCarServerRole.h"
#include "multiplayer/car/NetCarStripping.h"
#include "multiplayer/car/NetVehicleController.h"
#include "multiplayer/car/RotateToCamera.h"
#include "frame/assetpacks/AssetBundle.h"
#include "multiplayer/match/MultiplayerColors.h"
#include "multiplayer/match/MultiplayerSettings.h"
#include "multiplayer/match/MultiplayerSpawns.h"
#include "platform/asset_packs.h"
#include "platform/game_object.h"
#include "platform/audio.h"
#include "platform/material.h"
#include "platform/physics.h"
#include "platform/physics_collider.h"
#include "platform/physics_rigidbody.h"
#include "platform/resources.h"
#include "platform/sprite_asset.h"
#include "platform/transform.h"
#include "platform/ui_text.h"
#include "platform/wheel_collider.h"
#include "frame/templates/PrefabLibraryManager.h"

TEST(MultiplayerPack, HoldsTheSettingsTwelveColoursAndTwentySpawnsInTheAvenue)
{
    AssetBundle other("extra_content");
    // The same builder is first given a bundle under another name. A builder that ignored the name
    // would put the settings into it and fail the null check.
    MultiplayerPackContent::BuildPack(other, AssetPackContents{.name = "extra_content", .files = {}});
    EXPECT_EQ(other.LoadAsset<MultiplayerSettings>(MultiplayerSettings::kAssetName), nullptr) << "its own pack alone";

    AssetBundle pack(MultiplayerPackContent::kPack);
    // No files are supplied, so what is loaded below has to come from the builder itself.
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
    // Keyed on x and z without height, so two spawns stacked one above the other would count as
    // one place and fail the size check after the loop.
    std::set<std::pair<float, float>> places;
    for (const SpawnTransform& spawn : spawns->spawnPoints) {
        places.insert({spawn.position.x, spawn.position.z});
        EXPECT_LT(spawn.position.z, WorldLayout::kMainAvenueZ) << "eastbound lanes";
        EXPECT_GT(spawn.position.z, WorldLayout::kMainAvenueZ - WorldLayout::kRoadHalfWidth);
        EXPECT_TRUE(WorldLayout::kCity.Contains(spawn.position.x, spawn.position.z));
        // Rotating the local forward axis gives the car's heading in the world. East is +x, so x
        // must be 1; an unrotated spawn would give 0.
        EXPECT_NEAR((spawn.rotation * Vector3{0, 0, 1}).x, 1.0f, 1e-4f) << "facing east";
    }
    EXPECT_EQ(places.size(), 20u) << "no two cars on one spot";
    // A client number past the end wraps round the twenty spawns: 21 % 20 = 1, the second entry.
    EXPECT_EQ(spawns->ForClient(21).position.x, spawns->spawnPoints[1].position.x);
}

TEST(MultiplayerPack, HoldsTheOnlineCarsObjectsLabelsMarkersGhostAndEightEmojis)
{
    GameHarness game;
    AssetBundle pack(MultiplayerPackContent::kPack);
    MultiplayerPackContent::BuildPack(pack, AssetPackContents{.name = "multiplayer", .files = {}});
    // The pack hands out a builder, not a finished object: it is called on an empty GameObject and
    // fills it, so the object is created first.
    const TemplateBuilder* carObject = pack.LoadObject(NetCarServerRole::kTypeName);
    ASSERT_NE(carObject, nullptr);
    GameObject& root = game->CreateGameObject("Car");
    (*carObject)(root);
    const NetVehicleController* car = root.GetComponent<NetVehicleController>();
    ASSERT_NE(car, nullptr);
    // The car refers to its labels and markers by bundle and asset name. Renaming one in the pack
    // alone still compiles, so each name is resolved here.
    for (const IndirectReference_GameObject* reference :
         {&car->nicknameRef, &car->chatRef, &car->minimapIndicatorMainRef, &car->minimapIndicatorOthersRef}) {
        EXPECT_EQ(reference->bundleName, MultiplayerPackContent::kPack);
        EXPECT_NE(pack.LoadObject(reference->assetName), nullptr) << reference->assetName;
    }
    EXPECT_NE(pack.LoadAsset<MultiplayerSpawns>(car->multiplayerSpawnsRef.assetName), nullptr);
    EXPECT_NE(pack.LoadAsset<Material>(car->ghostMaterialRef.assetName), nullptr);
    ASSERT_NE(pack.LoadObject("BasicControl"), nullptr);

    // A label's text hangs under a shown-and-hidden part below the turning root.
    GameObject& label = game->CreateGameObject("Chat");
    (*pack.LoadObject(car->chatRef.assetName))(label);
    ASSERT_TRUE(label.GetComponent<RotateToCamera>());
    // The flag includes inactive objects, so the text is found even while the part that holds it
    // is hidden.
    const Text* text = label.GetComponentInChildren<Text>(true);
    ASSERT_TRUE(text);
    EXPECT_NE(text->transform().parent(), &label.transform());

    // The emoji sprites are looked up in the engine's Resources and not in the bundle, so the
    // content is registered with the engine before they are loaded.
    MultiplayerPackContent::Register(game.engine());
    const auto emojis = Resources::Of(game.engine()).Load<SpriteAsset>(NetVehicleController::kEmojiSpriteAsset);
    ASSERT_TRUE(emojis);
    EXPECT_EQ(emojis->count(), 8);
    EXPECT_EQ(NetVehicleController::EmojiTag(game.engine(), "smile"), "<sprite=\"SpriteEmojis\" name=\"smile\">");
}

// A networked car made from a single-player car template: its body colliders go to the car-body layer, where the
// nickname label's height ray finds them, and its wheel colliders to "Wheels"; triggers, the other layers and
// the template itself keep theirs.
TEST(MultiplayerPack, ANetworkedCarPutsItsBodyAndWheelsOnTheirLayersAndTheTemplateKeepsItsOwn)
{
    GameHarness game;
    // A failed ASSERT returns from the test at once, so the reset sits in a destructor that runs
    // on that path too. Declared after the harness, it is destroyed first and clears the library
    // while the engine still exists.
    struct LibraryReset {
        ~LibraryReset() { PrefabLibraryManager::RegisterResource(nullptr); }
    } libraryReset;
    AddPhysics(game.engine());
    for (const std::string& name : CarAudioClipNames()) {
        Resources::Of(game.engine()).Register(
            name, std::const_pointer_cast<AudioClip>(AudioClip::FromSamples(name, std::vector<float>(100, 0.0f), 1, 8000)));
    }
    GameLayers::Register(game.engine());
    RegisterCarTemplates(game.engine());
    RegisterDrivableCars(game.engine());
    MultiplayerPackContent::Register(game.engine());
    NetCarLayers::SetCollisionRules(game.engine());
    const int wheelsLayer = game->layers().NameToLayer("Wheels");
    ASSERT_GE(wheelsLayer, 0);

    const std::string name = DrivableCars::DrivableTemplateName(AllCarTemplates().front());
    GameObject* single = game->Instantiate(name);
    // Both cars come from one template, so their collider lists can be compared index by index.
    // The 40 units between them keep the untouched car away from the one whose roof is measured
    // later.
    GameObject* online = game->Instantiate(name, {.position = Vector3{40.0f, 0.0f, 0.0f}});
    ASSERT_TRUE(single && online);
    NetCarLayers::Apply(*online);
    const auto before = single->GetComponentsInChildren<Collider>(true);
    const auto after = online->GetComponentsInChildren<Collider>(true);
    ASSERT_EQ(before.size(), after.size());
    // The counts keep the loop from passing for nothing: if every collider took the unchanged
    // branch, no layer move would have been tested.
    int bodies = 0;
    int wheels = 0;
    for (std::size_t i = 0; i < before.size(); ++i) {
        SCOPED_TRACE(before[i]->gameObject().name());
        const int was = before[i]->gameObject().layer();
        const int now = after[i]->gameObject().layer();
        EXPECT_NE(was, NetCarLayers::kCarBodyLayer) << "the template is the single-player one";
        EXPECT_NE(was, wheelsLayer);
        // A collider moves only if it is solid and sits on the root's layer. A trigger on that
        // layer stays, and so does a solid on another layer; of the rest, wheel colliders go to
        // one layer and the others to the car-body layer.
        if (before[i]->isTrigger() || was != single->layer()) {
            EXPECT_EQ(now, was);
        } else if (dynamic_cast<WheelCollider*>(after[i])) {
            EXPECT_EQ(now, wheelsLayer);
            ++wheels;
        } else {
            EXPECT_EQ(now, NetCarLayers::kCarBodyLayer);
            ++bodies;
        }
    }
    EXPECT_EQ(wheels, 4);
    EXPECT_GE(bodies, 2) << "the lower body and the cabin";

    // Kinematic, so gravity does not move the car during the frames below and the roof height
    // stays steady.
    online->GetComponent<Rigidbody>()->SetIsKinematic(true);
    NetCarStripping::DestroySinglePlayerStuff(game.engine(), *online);
    // Destruction may be put off to the end of a frame, so one frame passes before the stripped
    // car is examined.
    game.frames(1);
    ASSERT_EQ(online->transform().parent(), nullptr) << "a body collider on the car's own object stays where it is";
    RotateToCamera& label = game->CreateGameObject("NicknameLabelParent").AddComponent<RotateToCamera>();
    label.Init(&online->transform());
    game.frames(3);
    // The flag and the height range together show that the ray met the roof, which depends on
    // Apply having moved the body colliders to the layer the ray looks for.
    EXPECT_TRUE(label.raycasted);
    EXPECT_GT(label.up_offset, 1.0f) << "the roof, not the default";
    EXPECT_LT(label.up_offset, 2.5f);

    const PhysicsWorld& world = *PhysicsWorld::Of(game.engine());
    const int players = game->layers().NameToLayer("PlayerCollision");
    // True means the pair does not collide. Wheels pass through other wheels and through the
    // player layer, while players still hit each other and wheels still meet layer 0, so a rule
    // that ignored too much fails as well.
    EXPECT_TRUE(world.GetIgnoreLayerCollision(wheelsLayer, wheelsLayer));
    EXPECT_TRUE(world.GetIgnoreLayerCollision(wheelsLayer, players));
    EXPECT_FALSE(world.GetIgnoreLayerCollision(players, players));
    EXPECT_FALSE(world.GetIgnoreLayerCollision(wheelsLayer, 0));
}
// The camera and the markers are tied by one layer: the camera has to draw it and every marker
// sprite has to be on it. Changing either side alone would leave the markers off the map.
TEST(MultiplayerPack, TheMinimapRigLooksDownOnTheGroundAndTheMarkersAndEachCarsMarkerHasBothIcons)
{
    GameHarness game;
    AssetBundle pack(MultiplayerPackContent::kPack);
    MultiplayerPackContent::BuildPack(pack, AssetPackContents{.name = "multiplayer", .files = {}});
    GameObject& rig = game->CreateGameObject("Rig");
    const TemplateBuilder* rigTemplate = pack.LoadObject(MinimapRigContent::kRig);
    ASSERT_TRUE(rigTemplate);
    (*rigTemplate)(rig);
    ASSERT_TRUE(rig.GetComponent<MiniMap>());
    const Camera* camera = rig.GetComponentInChildren<Camera>(true);
    ASSERT_TRUE(camera);
    EXPECT_FALSE(camera->enabled()) << "on only while the online HUD shows";
    EXPECT_TRUE(camera->orthographic());
    // Orthographic size is half the height of the view, so a size no smaller than the marker range
    // fits a circle of that radius around the centre from top to bottom.
    EXPECT_GE(camera->orthographicSize(), MinimapIndicator::kDefaultMaxDist) << "the range circle stays in view";
    EXPECT_TRUE(MaskHasLayer(camera->cullingMask(), MiniMap::kMarkerLayer));
    EXPECT_TRUE(MaskHasLayer(camera->cullingMask(), SectorKit::kGroundLayer));
    // The directions are compared by distance with a small tolerance, because building a rotation
    // leaves rounding errors that an exact comparison would reject.
    EXPECT_LT(Vector3::Distance(camera->transform().forward(), Vector3::down()), 1e-4f);

    for (const char* name : {MultiplayerCarContent::kMarkerMain, MultiplayerCarContent::kMarkerOthers}) {
        SCOPED_TRACE(name);
        GameObject& marker = game->CreateGameObject(name);
        (*pack.LoadObject(name))(marker);
        const MinimapIndicator* indicator = marker.GetComponent<MinimapIndicator>();
        ASSERT_TRUE(indicator);
        // Asserted before use, since the next checks dereference both icons.
        ASSERT_TRUE(indicator->icon && indicator->farIcon);
        // A new marker starts with exactly one of its two icons switched on.
        EXPECT_TRUE(indicator->icon->activeSelf());
        EXPECT_FALSE(indicator->farIcon->activeSelf());
        // Inactive objects are included because the far icon starts switched off; without the flag
        // its sprites would be skipped and their layer left unchecked.
        for (const SpriteRenderer* sprite : marker.GetComponentsInChildren<SpriteRenderer>(true))
            EXPECT_EQ(sprite->gameObject().layer(), MiniMap::kMarkerLayer);
    }
}

