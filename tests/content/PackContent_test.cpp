// The shipped asset packs and the car and wheel library that names them: every pack matches the manifest the app
// carries, every megaskin pack builds its skins, and the library's packs, wheels and shared materials all resolve.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <set>
#include <tuple>

#include "GameHarness.h"
#include "content/Content.h"
#include "content/setup/AudioSetup.h"
#include "content/cars/CarTemplates.h"
#include "content/cars/DrivableCarTemplates.h"
#include "content/cars/PrefabLibraryContent.h"
#include "content/city/CityBuilder.h"
#include "content/lighting/DayNightLooks.h"
#include "content/sectors/CitySector.h"
#include "content/setup/HdAssetsPack.h"
#include "frame/assetpacks/hd/MaterialLoaderManager.h"
#include "frame/assetpacks/hd/MaterialLoader_Android.h"
#include "platform/material.h"
#include "platform/mesh_renderer.h"
#include "platform/rendering.h"
#include "world/quality/PerformanceManager.h"
#include "frame/assetpacks/DeliveryLoader.h"
#include "frame/templates/PrefabLibraryManager.h"
#include "customization/apply/Customizator.h"
#include "customization/model/CarInventory.h"
#include "customization/model/PresetDatabase.h"
#include "customization/workshop/WorkshopGameServices.h"
#include "platform/enum_names.h"
#include "platform/sprite.h"
#include "vehicle/car/CarStatus.h"
#include "platform/asset_packs.h"
#include "platform/audio.h"
#include "platform/audio_files.h"
#include "platform/resources.h"
#include "platform/files.h"
#include "platform/support/temp_folder.h"
#include "platform/texture.h"
#include "platform/material.h"
#include "platform/sprite.h"
#include "platform/mesh_renderer.h"
#include "vehicle/car/CarWheelRefs.h"

namespace {
std::string PacksFolder() { return Files::Combine(DefaultAssetsDir(), kAssetPacksFolder); }

// Settings that put every shipped pack on the device, as if each had been fetched.
std::string AllOnTheDevice(const TempFolder& data)
{
    const TextRead text = Files::ReadAllText(Files::Combine(PacksFolder(), kAssetPackManifestFile));
    std::string settings = R"({"packs":{)";
    for (const AssetPackManifestEntry& pack : ParseAssetPackManifest(text.value.value_or("")).manifest.packs)
        settings += (settings.back() == '{' ? "\"" : ",\"") + pack.name + R"(":{"onDevice":true})";
    Files::WriteAllText(data / "pack_store.json", settings + "}}");
    return data.path();
}

struct ShippedPacks : ::testing::Test {
    TempFolder data;
    GameHarness game;
    std::unique_ptr<AssetPackStore> store =
        OpenLocalAssetPackStore(game->mainThread(), game->log(), PacksFolder(), AllOnTheDevice(data),
                                [this] { return game->time().realtimeSinceStartup(); });
    GameHostScope host{WithStore(GameHost::parts(), store.get())};

    static GameHostParts WithStore(GameHostParts parts, AssetPackStore* packs)
    {
        parts.assetPacks = packs;
        return parts;
    }
    void SetUp() override { RegisterDrivableCars(game.engine()); }
    void TearDown() override
    {
        PrefabLibraryManager::RegisterResource(nullptr);
        Customization::CarInventory::RegisterResource(nullptr);
        Customization::PresetDatabase::RegisterResource(nullptr);
    }
};
}  // namespace

TEST_F(ShippedPacks, EveryPackMatchesTheManifestAndTheLoaderHoldsThemAllOnceReady)
{
    const std::vector<std::string> names = store->PackNames();
    for (const char* name : {"car_hd_assets", "car_sd_assets", "hd_assets"}) {
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
    }
    game->CreateGameObject("DeliveryLoader").AddComponent<DeliveryLoader>().Initialize(nullptr);
    game.frames(static_cast<int>(names.size()) * 2 + 4);
    for (const std::string& name : names) {
        EXPECT_TRUE(DeliveryLoader::loadedBundles.contains(name)) << name << " does not match the manifest";
    }
    EXPECT_TRUE(DeliveryLoader::hdBundlesDownloaded);
    EXPECT_FALSE(game->log().Contains("does not match the manifest"));
}

// Without settings only the install-time packs (the standard car parts and the sound) are on the device.
TEST(ShippedPackModes, OnlyTheStandardCarAndSoundPacksAreInstalledWithTheApp)
{
    GameHarness game;
    const auto store = OpenLocalAssetPackStore(game->mainThread(), game->log(), PacksFolder(), "/nonexistent", {});
    for (const std::string& name : store->PackNames()) EXPECT_EQ(store->IsOnDevice(name), name == "car_sd_assets" || name == "audio_assets") << name;
}

TEST_F(ShippedPacks, EachCarsMegaskinPackHoldsItsSkinsAndTheLibraryResolvesWheelsAndSharedMaterials)
{
    game->CreateGameObject("DeliveryLoader").AddComponent<DeliveryLoader>().Initialize(nullptr);
    game.frames(static_cast<int>(store->PackNames().size()) * 2 + 4);
    CarPrefabLibrary& cars = PrefabLibraryManager::CarLibrary();
    int withMegaskins = 0;
    for (const CarItem& car : cars.objects) {
        if (car.megaskinBundleName.empty()) continue;
        ++withMegaskins;
        SCOPED_TRACE(car.megaskinBundleName);
        ASSERT_TRUE(DeliveryLoader::loadedBundles.contains(car.megaskinBundleName));
        const auto& pack = DeliveryLoader::loadedBundles.at(car.megaskinBundleName);
        const std::string number = car.megaskinBundleName.substr(car.megaskinBundleName.size() - 3);
        for (const char* skin : {"_Skin_04", "_Skin_05", "_Skin_06"}) {
            const auto texture = pack->LoadAsset<Texture2D>("Car_" + number + skin);
            ASSERT_NE(texture, nullptr) << skin;
            bool striped = false;
            for (int x = 1; x < texture->width(); ++x) striped |= texture->GetPixel32(x, 0) != texture->GetPixel32(0, 0);
            EXPECT_TRUE(striped) << "a skin of two colours";
        }
        EXPECT_EQ(cars.GetCarIdFromMSBundleName(car.megaskinBundleName), car.carID);
    }
    EXPECT_EQ(withMegaskins, 9);
    EXPECT_NE(cars.GetCarGlassMaterial(), nullptr);
    EXPECT_NE(cars.GetCarShadowDummyNeonMaterial(), nullptr);

    WheelPrefabLibrary& wheels = PrefabLibraryManager::WheelLibrary();
    const std::vector<std::string> names = wheels.GetWheelNames();
    ASSERT_EQ(names.size(), 27u);
    EXPECT_EQ(names.front(), "WHEEL_000");
    EXPECT_EQ(names.back(), "WHEEL_026");
    for (int wheel = 0; wheel < 27; ++wheel) {
        const auto id = static_cast<WheelID>(wheel);
        EXPECT_NE(wheels.GetWheelPrefab(id), nullptr) << wheel;
        EXPECT_NE(wheels.GetWheelPrefabDummy(id), nullptr) << wheel;
        EXPECT_NE(wheels.GetCalliperPrefab(id), nullptr) << wheel;
        EXPECT_NE(wheels.GetWheelTintMaterial(id), nullptr) << wheel;
        EXPECT_NE(wheels.GetWheelThumbnailSprite(id), nullptr) << wheel;
    }
}

namespace {
// The spokes a wheel picture shows in `colour`: the runs of that colour on the circle through them at 0.3 of the
// picture's radius round the hub.
int SpokesRoundTheHub(const Texture2D& picture, Color32 colour)
{
    constexpr int kSamples = 720;
    const auto spokeAt = [&picture, colour](int i) {
        const float angle = 2.0f * 3.14159265f * static_cast<float>(i) / kSamples;
        const float half = static_cast<float>(picture.width()) * 0.5f;
        const Color32 c = picture.GetPixel32(static_cast<int>(half + 0.3f * half * std::cos(angle)),
                                             static_cast<int>(half + 0.3f * half * std::sin(angle)));
        return std::abs(c.r - colour.r) + std::abs(c.g - colour.g) + std::abs(c.b - colour.b) <= 12;
    };
    int spokes = 0;
    for (int i = 0; i < kSamples; ++i) spokes += spokeAt(i) && !spokeAt((i + kSamples - 1) % kSamples) ? 1 : 0;
    return spokes;
}

// The design number that ends a name such as "Spokes_016" or "Wheel_016_Thumbnail"; -1 for none.
int DesignNumberIn(const std::string& name, const std::string& prefix)
{
    if (!name.starts_with(prefix) || name.size() < prefix.size() + 3) return -1;
    return std::stoi(name.substr(prefix.size(), 3));
}

// Any change to how a wheel picture is painted changes this.
std::uint64_t WheelPicturesFingerprint(WheelPrefabLibrary& wheels)
{
    std::uint64_t hash = 1469598103934665603ull;
    for (int wheel = 0; wheel < PrefabLibraryContent::kWheelCount; ++wheel) {
        for (const Color32& texel : wheels.GetWheelThumbnailSprite(static_cast<WheelID>(wheel))->texture()->GetPixels32()) {
            for (const std::uint8_t channel : {texel.r, texel.g, texel.b, texel.a}) hash = (hash ^ channel) * 1099511628211ull;
        }
    }
    return hash;
}
}  // namespace

// A wheel keeps its own colour under the car's standard wheel paint, which leaves the model's tint material as it
// is: each design's tint material carries the colour of the design's rims (the colour of its workshop picture),
// so a picked wheel shows in its colour, not in one dark shade shared by every design; its picture shows as many
// spokes as the model, in that colour.
TEST_F(ShippedPacks, EachWheelDesignsTintMaterialCarriesTheColourOfItsRims)
{
    game->CreateGameObject("DeliveryLoader").AddComponent<DeliveryLoader>().Initialize(nullptr);
    game.frames(static_cast<int>(store->PackNames().size()) * 2 + 4);
    WheelPrefabLibrary& wheels = PrefabLibraryManager::WheelLibrary();
    std::set<std::tuple<float, float, float>> colours;
    for (int wheel = 0; wheel < PrefabLibraryContent::kWheelCount; ++wheel) {
        SCOPED_TRACE(wheel);
        const auto id = static_cast<WheelID>(wheel);
        const std::shared_ptr<Material> tint = wheels.GetWheelTintMaterial(id);
        const GameObject* model = wheels.GetWheelPrefab(id);
        ASSERT_TRUE(tint && model);
        const CarWheelRefs* refs = model->GetComponent<CarWheelRefs>();
        ASSERT_TRUE(refs && !refs->wheelRenderers.empty() && refs->wheelRenderers[0]);
        ASSERT_TRUE(tint->HasProperty("_ColorG"));
        const Color own = refs->wheelRenderers[0]->sharedMaterial()->GetColor("_ColorG");
        EXPECT_EQ(tint->GetColor("_ColorG"), own);
        colours.insert({own.r, own.g, own.b});
        EXPECT_EQ(SpokesRoundTheHub(*wheels.GetWheelThumbnailSprite(id)->texture(), own), PrefabLibraryContent::SpokeCount(wheel))
            << "the picture shows the design's spokes in the rims' colour";
    }
    EXPECT_EQ(colours.size(), static_cast<std::size_t>(PrefabLibraryContent::kWheelCount));
    EXPECT_EQ(WheelPicturesFingerprint(wheels), 0x29d6ef9beae9baa7ull) << "every texel of every wheel picture as painted";
}

// What a workshop wheel item's picture shows is what the item puts on the car: for every car's wheel items, the
// picture's design is the mounted spokes' design, and its spokes, as many as the mounted design has, are painted in
// the colour the mounted rims wear under the car's standard wheel paint.
TEST_F(ShippedPacks, EveryWorkshopWheelItemsPictureShowsTheRimItPutsOnTheCar)
{
    game->CreateGameObject("DeliveryLoader").AddComponent<DeliveryLoader>().Initialize(nullptr);
    game.frames(static_cast<int>(store->PackNames().size()) * 2 + 4);
    RegisterCarTemplates(game.engine());
    GameObject* shown = game->Instantiate(AllCarTemplates().front().templateName);
    ASSERT_NE(shown, nullptr);
    CarStatus& car = *shown->GetComponent<CarStatus>();
    ASSERT_FALSE(car.references.wheels.empty());
    const std::vector<CarID> cars = Customization::CarInventory::carInventory().GetCarList();
    ASSERT_FALSE(cars.empty());
    for (const CarID id : cars) {
        SCOPED_TRACE(std::string(EnumName(id).value_or("?")));
        const Customization::CarInventoryItem* entry = Customization::CarInventory::carInventory().GetInventoryItem(id);
        ASSERT_NE(entry, nullptr);
        const Customization::WheelColor* standard = entry->wheelColorModule.GetDefaultItem();
        ASSERT_NE(standard, nullptr);
        const auto* paint = Customization::PresetDatabase::presetDatabase().GetWheelColorByID(standard->PresetID());
        ASSERT_NE(paint, nullptr);
        car.carID = id;
        const Customization::WorkshopCarItems listed = Customization::WorkshopGameServices().GetCarItems(id);
        const auto& items = listed.Of(Customization::CustomizationModule::WHEEL).items;
        ASSERT_FALSE(items.empty());
        for (const Customization::WorkshopItem& item : items) {
            SCOPED_TRACE(item.id);
            ASSERT_TRUE(item.picture && item.picture->texture());
            Customization::Customizator::ApplyWheelsOnCar(item.id, car, true);
            Customization::Customizator::ApplyWheelPresetToMaterial(Customization::Customizator::ConvertWheelID(item.id),
                                                                   &paint->wheelColor, car);
            const CarWheelRefs* mounted = car.references.wheels.front()->GetComponentInChildren<CarWheelRefs>(true);
            ASSERT_TRUE(mounted && !mounted->wheelRenderers.empty() && mounted->wheelRenderers[0]);
            const MeshRenderer& spokes = *mounted->wheelRenderers[0];
            const MeshFilter* shape = spokes.gameObject().GetComponent<MeshFilter>();
            ASSERT_TRUE(shape && shape->sharedMesh());
            const int design = DesignNumberIn(shape->sharedMesh()->name(), "Spokes_");
            ASSERT_GE(design, 0) << shape->sharedMesh()->name();
            EXPECT_EQ(DesignNumberIn(item.picture->texture()->name(), "Wheel_"), design) << item.picture->texture()->name();
            const Color32 worn = spokes.sharedMaterial()->GetColor("_ColorG");
            EXPECT_EQ(SpokesRoundTheHub(*item.picture->texture(), worn), PrefabLibraryContent::SpokeCount(design))
                << "the picture's spokes in the colour the mounted rims wear";
        }
    }
}

// A skins file with a bad entry names the pack and the entry; the good skins still load.
TEST_F(ShippedPacks, ABadSkinEntryIsAnErrorNamingThePackAndTheEntry)
{
    AssetPackContents contents;
    contents.name = "megaskins_car_099";
    const std::string text = R"({"skins":[{"id":"Car_099_Skin_04"},{"id":"Car_099_Skin_05","width":100000}]})";
    contents.files["skins.json"] = Bytes(text.begin(), text.end());
    AssetBundle bundle(contents.name);
    PrefabLibraryContent::BuildPack(bundle, contents);
    EXPECT_NE(bundle.LoadAsset<Texture2D>("Car_099_Skin_04"), nullptr);
    EXPECT_EQ(bundle.LoadAsset<Texture2D>("Car_099_Skin_05"), nullptr);
    EXPECT_TRUE(game->log().Contains("Asset pack megaskins_car_099: skins.json skins[1] is not a skin"));
}

// The install-time sound pack carries the two music clips of the clip set and the gameplay controller object.
TEST_F(ShippedPacks, TheSoundPackHoldsTheMusicAndTheGameplayController)
{
    RegisterAudioPackClips(Resources::Of(game.engine()), DefaultSoundsDir(), game->log(), ClipSamples::Decoded);
    RegisterAudioPack();
    game->CreateGameObject("DeliveryLoader").AddComponent<DeliveryLoader>().Initialize(nullptr);
    game.frames(static_cast<int>(store->PackNames().size()) * 2 + 4);
    ASSERT_TRUE(DeliveryLoader::loadedBundles.contains(kAudioAssetsPack));
    const auto& pack = DeliveryLoader::loadedBundles.at(kAudioAssetsPack);
    for (const char* music : {"music_menu", "music_gameplay"}) {
        const auto clip = pack->LoadAsset<AudioClip>(music);
        ASSERT_NE(clip, nullptr) << music;
        EXPECT_GT(clip->length(), 10.0f) << music;
    }
    EXPECT_NE(pack->LoadObject(kGameplayFXObject), nullptr);
    DeliveryLoader::RegisterBundleBuilder("AudioSetup", nullptr);
}

// With only the install-time packs (the on-demand car pack not fetched), the menu's shared car materials resolve
// and no reference reaches for a pack that is not there.
TEST(ShippedPackModes, TheSharedCarMaterialsComeWithTheInstallTimePack)
{
    GameHarness game;
    RegisterDrivableCars(game.engine());
    const auto store = OpenLocalAssetPackStore(game->mainThread(), game->log(), PacksFolder(), "/nonexistent",
                                               [&game] { return game->time().realtimeSinceStartup(); });
    GameHostParts parts = GameHost::parts();
    parts.assetPacks = store.get();
    GameHostScope host(parts);
    game->CreateGameObject("DeliveryLoader").AddComponent<DeliveryLoader>().Initialize(nullptr);
    game.frames(static_cast<int>(store->PackNames().size()) * 2 + 4);
    ASSERT_FALSE(DeliveryLoader::loadedBundles.contains("car_hd_assets"));
    const CarPrefabLibrary& cars = PrefabLibraryManager::CarLibrary();
    EXPECT_NE(cars.GetCarGlassMaterial(), nullptr);
    EXPECT_NE(cars.GetCarShadowDummyNeonMaterial(), nullptr);
    for (int wheel = 0; wheel < PrefabLibraryContent::kWheelCount; ++wheel)
        EXPECT_NE(PrefabLibraryManager::WheelLibrary().GetWheelTintMaterial(static_cast<WheelID>(wheel)), nullptr) << wheel;
    EXPECT_FALSE(game->log().Contains("Trying to access to unloaded asset"));
    PrefabLibraryManager::RegisterResource(nullptr);
}

// The HD pack carries a twin of each city and garage material that has one (the facades' twin with the same
// window texture) and of both skies; the city at High wears the twins and places the Medium and High street
// furniture, not the Ultra one.
TEST_F(ShippedPacks, TheCityAtHighWearsTheHdPacksTwinsAndPlacesItsProfileObjects)
{
    RenderWorld& world = RenderWorld::Install(game.engine(), MakeNullRenderBackend());
    HdAssetsPack::Register();
    game->CreateGameObject("DeliveryLoader").AddComponent<DeliveryLoader>().Initialize(nullptr);
    game.frames(static_cast<int>(store->PackNames().size()) * 2 + 4);
    ASSERT_TRUE(DeliveryLoader::loadedBundles.contains(HdAssetsPack::kPack));
    const auto& pack = *DeliveryLoader::loadedBundles.at(HdAssetsPack::kPack);
    for (const char* twin : {"MT_CityPlain", "MT_CityFacades", "MT_GarageFloor", "MT_Skybox_DayNight", "MT_Sky_Garage"})
        EXPECT_NE(pack.LoadAsset<Material>(twin), nullptr) << twin;
    ASSERT_NE(pack.LoadAsset<Material>("MT_CityFacades"), nullptr);
    EXPECT_EQ(pack.LoadAsset<Material>("MT_CityFacades")->mainTexture(), CityBuilder::WindowTexture());

    game.Spawn<PerformanceManager>().actualProfileIndex = 2;
    CitySector::BuildCity(game.engine());
    game.frames(3);
    const MaterialLoaderManager* swapper = game->FindObjectOfType<MaterialLoaderManager>();
    ASSERT_NE(swapper, nullptr);
    EXPECT_TRUE(swapper->materialsReplaced);
    ASSERT_EQ(swapper->low_materials.size(), 2u);
    for (const auto& low : swapper->low_materials) {
        const auto twin = pack.LoadAsset<Material>(MaterialLoader_Android::HdName(low->name()));
        ASSERT_NE(twin, nullptr) << low->name();
        EXPECT_EQ(low->GetFloat("_Glossiness"), twin->GetFloat("_Glossiness")) << low->name();
    }
    EXPECT_EQ(swapper->low_materials[1]->mainTexture(), CityBuilder::WindowTexture()) << "the windows stay";
    ASSERT_NE(world.settings().skybox, nullptr);
    EXPECT_EQ(world.settings().skybox->name(), DayNightLooks::kHdSkyMaterial);
    const auto placed = [this](const std::string& name) {
        int count = 0;
        game->VisitLive(true, [&](const GameObject& object) {
            count += object.name() == name + "(Clone)" ? 1 : 0;
            return true;
        });
        return count;
    };
    EXPECT_EQ(placed(HdAssetsPack::kMediumObject), 1);
    EXPECT_EQ(placed(HdAssetsPack::kHighObject), 1);
    EXPECT_EQ(placed(HdAssetsPack::kUltraObject), 0);
    EXPECT_FALSE(game->log().Contains("couldn't instantiate"));
    DeliveryLoader::RegisterBundleBuilder("HdAssetsPack", nullptr);
}
