// PartsLibrary parts stored in asset packs: had at once from a loaded pack, asked for once however many parts wait,
// answered in request order when the pack arrives; indirect references resolve only from a loaded pack.
#include <gtest/gtest.h>

#include "GameHarness.h"
#include "frame/assetpacks/DeliveryLoader.h"
#include "frame/templates/IndirectReference.h"
#include "frame/templates/PrefabLibraryManager.h"
#include "platform/asset_packs.h"
#include "platform/files.h"
#include "platform/material.h"
#include "platform/shader.h"
#include "platform/support/temp_folder.h"

namespace {
PrefabDictionaryItem InPack(const char* asset) { return {"", "car_hd_assets", asset, ""}; }

// Car, material and glass entries all point into one pack. MT_Missing is the exception on purpose:
// the bundle builder below never adds it, so car_004's standard material fails even when the pack
// is loaded.
PrefabLibraryManager PartsLibrary()
{
    PrefabLibraryManager library;
    CarItem car3{CarID::car_003, {"Car_003_Drive"}, InPack("Car_003_Dummy"), "megaskins_car_003"};
    car3.standardMaterial = InPack("MT_Car_003");
    CarItem car4{CarID::car_004, {"Car_004_Drive"}, InPack("Car_004_Dummy"), ""};
    car4.standardMaterial = InPack("MT_Missing");
    library.carLibrary.objects = {car3, car4};
    library.carLibrary.glassMaterial = {"car_hd_assets", "MT_Glass"};
    return library;
}

struct PackParts : ::testing::Test {
    TempFolder packs;
    GameHarness game;
    // The store is built on the game's main thread and log, and the host scope points at the
    // store. Members are destroyed in reverse order, so this order lets the host go first, then
    // the store, then the game.
    std::unique_ptr<AssetPackStore> store;
    std::unique_ptr<GameHostScope> host;
    // Counts runs of the bundle builder, which shows how often the pack was really built.
    int built = 0;
    std::map<std::string, LocalPackSettings> settings;   // none: the pack is on the device

    void SetUp() override
    {
        PrefabLibraryManager::RegisterResource(PartsLibrary);
        // The manifest lists this file with its SHA-256 and a size of 2, the two bytes of "{}".
        // The hash follows the text by itself, but the size is typed in and must be changed along
        // with it.
        const std::string text = "{}";
        Files::CreateDirectory(packs / "car_hd_assets");
        Files::WriteAllText(packs / "car_hd_assets/pack.json", text);
        LocalAssetPackStoreSettings values;
        values.packsFolder = packs.path();
        values.manifest = ParseAssetPackManifest(R"({"packs":[{"name":"car_hd_assets","files":[{"path":"pack.json",)"
                                                 R"("sha256":")" + Sha256Hex(AsByteView(text)) + R"(","size":2}]}]})")
                              .manifest;
        // The settings are copied into the store here, so a derived fixture has to fill them
        // before it calls this SetUp.
        values.packs = settings;
        values.realSeconds = [this] { return game->time().realtimeSinceStartup(); };
        store = MakeLocalAssetPackStore(game->mainThread(), game->log(), std::move(values));
        // Starts from the host parts already in place and swaps the pack store alone, which keeps
        // the game's other platform objects.
        GameHostParts parts = GameHost::parts();
        parts.assetPacks = store.get();
        host = std::make_unique<GameHostScope>(parts);
        // The builder captures this fixture, so TearDown has to unregister it; a later test
        // loading a pack would otherwise call into a destroyed object.
        DeliveryLoader::RegisterBundleBuilder("test", [this](AssetBundle& bundle, const AssetPackContents&) {
            ++built;
            bundle.AddObject("Car_003_Dummy", [](GameObject&) {});
            bundle.AddObject("Car_004_Dummy", [](GameObject&) {});
            auto shader = std::make_shared<Shader>("Torvane/CarBody");
            bundle.AddAsset("MT_Car_003", std::make_shared<Material>(shader));
            bundle.AddAsset("MT_Glass", std::make_shared<Material>(shader));
        });
    }
    void TearDown() override
    {
        host.reset();
        PrefabLibraryManager::RegisterResource(nullptr);
        DeliveryLoader::RegisterBundleBuilder("test", nullptr);
    }
};
}  // namespace

// Three requests of two kinds wait for the same pack. When it arrives the builder has run once and
// the answers come in the order of asking, the failed material among them: a missing asset is
// answered with none and does not hold back the request behind it.
TEST_F(PackParts, PartsWaitingForOnePackAreAskedForOnceAndAnsweredInRequestOrder)
{
    CarPrefabLibrary& cars = PrefabLibraryManager::CarLibrary();
    std::vector<std::string> answers;
    cars.GetCarPrefabDummy(CarID::car_003, [&](const GameObject* found, CarID id) {
        answers.push_back(std::string(found ? "template " : "none ") + std::string(EnumName(id).value_or("?")));
    });
    cars.GetCarStandardMaterial(CarID::car_004, [&](std::shared_ptr<Material> found, CarID id) {
        answers.push_back(std::string(found ? "material " : "none ") + std::string(EnumName(id).value_or("?")));
    });
    cars.GetCarPrefabDummy(CarID::car_004, [&](const GameObject* found, CarID) {
        answers.push_back(found ? "template car_004" : "none car_004");
    });
    EXPECT_TRUE(answers.empty());
    // The form without a callback cannot wait, so it returns null and logs the reason. It does not
    // disturb the requests already waiting.
    EXPECT_EQ(cars.GetCarPrefabDummy(CarID::car_003), nullptr);   // not loaded yet
    EXPECT_TRUE(game->log().Contains("CarPrefabLibrary AssetBundle is not Ready car_003 car_hd_assets"));
    game.frames(4);
    EXPECT_EQ(built, 1);
    EXPECT_EQ(answers, (std::vector<std::string>{"template car_003", "none car_004", "template car_004"}));

    // Loaded now: the same requests are answered within the call, and synchronously.
    answers.clear();
    cars.GetCarStandardMaterial(CarID::car_003, [&](std::shared_ptr<Material> found, CarID) {
        answers.push_back(found ? "material" : "none");
    });
    // No frame has run since the request: with the pack loaded, the callback is called before
    // GetCarStandardMaterial returns. A caller must therefore cope with an answer both inside the
    // call and on a later frame.
    EXPECT_EQ(answers, std::vector<std::string>{"material"});
    EXPECT_NE(cars.GetCarPrefabDummy(CarID::car_003), nullptr);
    EXPECT_NE(cars.GetCarGlassMaterial(), nullptr);
    EXPECT_EQ(cars.GetCarIdFromMSBundleName("megaskins_car_003"), CarID::car_003);
    EXPECT_EQ(cars.GetCarIdFromMSBundleName(""), CarID::none);
    EXPECT_EQ(cars.GetCarIdFromMSBundleName("megaskins_car_099"), CarID::none);
}

TEST_F(PackParts, AnIndirectReferenceResolvesOnlyFromALoadedPackAndSaysWhyNot)
{
    IndirectReference_Material glass{"car_hd_assets", "MT_Glass"};
    // A reference gives null while its pack is not loaded and logs why. The same glass reference
    // resolves further down, so an early failure is not remembered.
    EXPECT_EQ(glass.LoadAsset(), nullptr);
    EXPECT_TRUE(game->log().Contains("The key 'car_hd_assets' was not present in the dictionary"));
    IndirectReference_Material absent{"megaskins_car_003", "MT_Skin"};
    EXPECT_EQ(absent.LoadAsset(), nullptr);
    EXPECT_TRUE(game->log().Contains("Trying to access to unloaded asset"));

    // Null callbacks are allowed; the three frames give the load time to finish before the
    // references are tried again.
    DeliveryLoader::LoadAssetBundle("car_hd_assets", nullptr, nullptr, false);
    game.frames(3);
    EXPECT_NE(glass.LoadAsset(), nullptr);
    // A loaded pack is not enough by itself: an asset name the bundle does not hold still gives
    // null.
    EXPECT_EQ((IndirectReference_Material{"car_hd_assets", "MT_Other"}.LoadAsset()), nullptr);
    IndirectReference<TemplateBuilder> dummy{"car_hd_assets", "Car_003_Dummy"};
    EXPECT_NE(dummy.LoadAsset(), nullptr);
    // The pack stays loaded, so the null after Clear comes from the reference having lost what it
    // pointed at.
    glass.Clear();
    EXPECT_EQ(glass.LoadAsset(), nullptr);
}

// The pack not on the device: the library's request fails, its waiting part is answered with none and the pack is
// no longer counted as asked for, so once the pack has arrived a new request gets the template.
struct HeldPackParts : PackParts {
    // The setting must be in place before the base SetUp runs, because that copies the settings
    // into the store; set afterwards, it would have no effect on this test.
    void SetUp() override
    {
        settings["car_hd_assets"] = {.onDevice = false};
        PackParts::SetUp();
    }
};

TEST_F(HeldPackParts, APartWhosePackCannotBeHadIsAnsweredWithNoneAndAskedForAgainLater)
{
    CarPrefabLibrary& cars = PrefabLibraryManager::CarLibrary();
    std::vector<std::string> answers;
    const auto answer = [&](const GameObject* found, CarID) { answers.push_back(found ? "template" : "none"); };
    cars.GetCarPrefabDummy(CarID::car_003, answer);
    // The failure arrives as an ordinary answer with a null template, so the caller is not left
    // waiting.
    game.frames(3);
    EXPECT_EQ(answers, std::vector<std::string>{"none"});

    DeliveryLoader::LoadAssetBundle("car_hd_assets", nullptr, nullptr, true);
    DeliveryLoader::StartSilentDownload("car_hd_assets");
    game.frames(6);
    // An ASSERT, since the check after it means nothing unless the pack has really arrived.
    ASSERT_TRUE(DeliveryLoader::loadedBundles.contains("car_hd_assets"));
    cars.GetCarPrefabDummy(CarID::car_003, answer);
    // The second request is answered within the call, as the pack is loaded by now. The first one
    // keeps its single "none": the pack's arrival does not answer it a second time.
    EXPECT_EQ(answers, (std::vector<std::string>{"none", "template"}));
}

TEST(WheelPrefabLibrary, NamesFollowTheEntriesAndAnUnknownWheelHasNoParts)
{
    WheelPrefabLibrary wheels;
    EXPECT_TRUE(wheels.GetWheelNames().empty());
    wheels.objects.push_back({static_cast<WheelID>(0), {"Wheel_000"}, {"Wheel_000_Dummy"}, {}});
    wheels.objects.push_back({static_cast<WheelID>(26), {"Wheel_026"}, {}, {}});
    // The names come out in the order of the entries and carry the wheel's own number, 26 giving
    // WHEEL_026. No game exists yet at this point, so listing names needs no engine.
    EXPECT_EQ(wheels.GetWheelNames(), (std::vector<std::string>{"WHEEL_000", "WHEEL_026"}));
    GameHarness game;
    game->RegisterTemplate("Wheel_000_Dummy", [](GameObject&) {});
    EXPECT_NE(wheels.GetWheelPrefabDummy(static_cast<WheelID>(0)), nullptr);
    // A wheel that has an entry but no calliper gives null, just like wheel 3, which has no entry
    // at all. Callers need one null check for both.
    EXPECT_EQ(wheels.GetCalliperPrefab(static_cast<WheelID>(0)), nullptr);
    EXPECT_EQ(wheels.GetWheelPrefabDummy(static_cast<WheelID>(3)), nullptr);
    int ready = 0;
    // The handler is added before Init because the event is raised inside that call; added
    // afterwards, it would miss it.
    WheelPrefabLibrary::WheelLibraryReady.Add(EventKey::Explicit(&ready), [&] { ++ready; });
    wheels.Init();   // built-in templates: ready at once
    EXPECT_EQ(ready, 1);
}
