/*
 * Checks how a BundleObject gets an asset, or a placed object, out of a pack by name. The fixture
 * puts a small pack straight into DeliveryLoader's table of loaded packs, so requests for it are
 * answered within the call and need no download. Results arrive through a callback, and placing
 * also raises the shared Instantiated event, on failure as well as on success. A marker component
 * records when its hooks ran and where the object stood.
 */
#include "frame/assetpacks/BundleObject.h"

#include <gtest/gtest.h>

#include "GameHarness.h"
#include "frame/assetpacks/DeliveryLoader.h"
#include "platform/audio.h"
#include "platform/transform.h"

namespace {
// Start stores the position instead of the test reading it later, which proves that the object was
// already in place when its hooks ran.
struct Marker : Component {
    bool awake = false;
    Vector3 positionAtStart;
    void Awake() override { awake = true; }
    void Start() override { positionAtStart = transform().position(); }
};

struct PackFixture : testing::Test {
    PackFixture()
    {
        auto pack = std::make_shared<AssetBundle>("hd_assets");
        pack->AddAsset("horn", std::const_pointer_cast<AudioClip>(AudioClip::Create("horn", 100, 1, 100)));
        pack->AddObject("Crate", [](GameObject& root) { root.AddComponent<Marker>(); });
        DeliveryLoader::loadedBundles["hd_assets"] = pack;
    }
    GameHarness game;
};
}  // namespace

TEST_F(PackFixture, LoadingAnAssetOfALoadedPackAnswersWithinTheCall)
{
    // Answered means that the result callback ran, even with nothing in it; failed means that the
    // error callback ran. A loaded pack without the asset is therefore an answer, and only a pack
    // that cannot be had is a failure.
    struct Case { const char* bundle; const char* asset; bool answered; bool found; bool failed; };
    const Case cases[] = {{"hd_assets", "horn", true, true, false},
                          {"hd_assets", "siren", true, false, false},   // the pack holds no such asset
                          // neither loaded nor on the device, and no download allowed: the error callback
                          {"car_hd_assets", "horn", false, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bundle << "/" << c.asset);
        BundleObject object;
        object.name = c.asset;
        object.bundleName = c.bundle;
        bool answered = false, failed = false;
        std::shared_ptr<Asset> got;
        object.LoadAsset([&](std::shared_ptr<Asset> asset) { answered = true, got = std::move(asset); }, false,
                         [&] { failed = true; });
        EXPECT_EQ(answered, c.answered);
        EXPECT_EQ(got != nullptr, c.found);
        EXPECT_EQ(failed, c.failed);
        // The column is reused here because in these cases a pack is downloaded exactly when it
        // can answer.
        EXPECT_EQ(object.IsBundleDownloaded(), c.answered);
        EXPECT_FALSE(DeliveryLoader::IsLoadingBundle()) << "no request left waiting";
    }
}

TEST_F(PackFixture, PlacingBuildsTheObjectWherePlacedBeforeItsHooksAndReportsIt)
{
    GameObject& parent = game->CreateGameObject("Parent");
    // The parent is moved away from the origin so that an offset would show: if the position were
    // taken relative to it, y would be 2 + 10 = 12 and not 2.
    parent.transform().SetPosition({0.0f, 10.0f, 0.0f});
    BundleObject object;
    object.name = "Crate";   // the pack name is left empty: "hd_assets"
    std::vector<GameObject*> announced;
    BundleObject::Instantiated.Add(EventKey::Explicit(this), [&](GameObject* placed, std::any data) {
        announced.push_back(placed);
        EXPECT_EQ(std::any_cast<int>(data), 42);
    });
    GameObject* placed = nullptr;
    object.Instantiate({1.0f, 2.0f, 3.0f}, Quaternion{}, &parent.transform(), nullptr, 42, [&](GameObject* o) { placed = o; });
    ASSERT_TRUE(placed);
    EXPECT_EQ(object.bundleName, "hd_assets");
    EXPECT_EQ(announced, std::vector<GameObject*>{placed});
    EXPECT_EQ(placed->transform().parent(), &parent.transform());
    // Awake has run by the time Instantiate returns, whereas Start waits for the next frame.
    EXPECT_TRUE(placed->GetComponent<Marker>()->awake);
    game.frames(1);
    EXPECT_EQ(placed->GetComponent<Marker>()->positionAtStart, Vector3(1.0f, 2.0f, 3.0f));
}

TEST_F(PackFixture, AnObjectThePackLacksIsAnErrorAndAnswersWithNothing)
{
    BundleObject object;
    object.name = "Barrel";
    int announced = 0;
    BundleObject::Instantiated.Add(EventKey::Explicit(this), [&](GameObject* placed, std::any data) {
        ++announced;
        EXPECT_EQ(placed, nullptr);
        // The 7 passed below does not reach the listeners when placing fails; they get a null
        // object and an empty value.
        EXPECT_FALSE(data.has_value());
    });
    bool answered = false;
    object.Instantiate(DeliveryLoader::loadedBundles["hd_assets"], 7, [&](GameObject* o) {
        answered = true;
        EXPECT_EQ(o, nullptr);
    });
    // Callers waiting on the callback or the event are still told, so neither may assume an
    // object.
    EXPECT_TRUE(answered);
    EXPECT_EQ(announced, 1);
    EXPECT_TRUE(game->log().Contains("BundleObject has failed to load: Barrel"));
}
