// A car's own record of customisation items and its miniatures: what is bought stays bought once, old skin ids
// come back in their three-digit form, and the custom-skin thumbnail survives a restart at half its size.
#include <gtest/gtest.h>

#include "HeadlessDevices.h"
#include "ProfileRun.h"
#include "frame/assetpacks/DeliveryLoader.h"
#include "frame/ManagerErrors.h"
#include "frame/assetpacks/ManagerMegaskinsLoader.h"
#include "frame/templates/PrefabLibraryManager.h"
#include "platform/files.h"
#include "platform/png.h"
#include "platform/render_texture.h"
#include "platform/support/temp_folder.h"

namespace {
using Customization::CustomizationItem;
using Customization::CustomizationModule;

// A catalogue of one car, which makes car_006 the first car of the garage.
std::vector<GarageRow> Rows() { return {FirstCarRow("car_006")}; }
}  // namespace

TEST(CarCustomization, ABoughtItemIsOwnedOnceUnderItsKindAndExtraMeshesNeverAre)
{
    TempFolder data;
    ProfileRun run(data.path(), Rows());
    run.StartAndConsent();
    CarInfo& car = run.car(CarID::car_006);
    car.BuyItem(CustomizationItem::skin, "Car_006_Skin_05");
    // Repeating a purchase adds no second entry, and an empty id is ignored, so the list checked
    // below holds the skin once.
    car.BuyItem(CustomizationItem::skin, "Car_006_Skin_05");
    car.BuyItem(CustomizationItem::skin, "");
    car.BuyItem(CustomizationItem::tire_type, "WHEEL_004");
    car.BuyItem(CustomizationItem::neon, "");
    EXPECT_EQ(run.carRecord(CarID::car_006).purchasedSkins(), std::vector<std::string>{"Car_006_Skin_05"});
    // Each case asks for one id under one module. `WHEEL_004` was bought as `tire_type`, which
    // counts under `WHEEL` but not under `WHEEL_COLOR`, so ownership is kept apart by kind.
    struct Case { CustomizationModule module; const char* id; bool owned; };
    const Case cases[] = {{CustomizationModule::SKIN, "Car_006_Skin_05", true},
                          {CustomizationModule::SKIN, "car_006_skin_05", false},   // ids compare exactly
                          {CustomizationModule::WHEEL, "WHEEL_004", true},
                          {CustomizationModule::WHEEL_COLOR, "WHEEL_004", false},
                          {CustomizationModule::NEON, "", false},
                          {CustomizationModule::EXTRA_MESH, "WHEEL_004", false}};
    for (const Case& c : cases) {
        EXPECT_EQ(car.IsItemPurchased(c.module, c.id), c.owned) << static_cast<int>(c.module) << " " << c.id;
    }
    // This overload takes the item kind used for buying and must reach the same list as the module
    // form.
    EXPECT_TRUE(car.IsItemPurchased(CustomizationItem::tire_type, "WHEEL_004"));
}

TEST(CarCustomization, OldSkinIdsAreReadBackWithThreeDigitCarNumbers)
{
    struct Case { const char* id; const char* fixed; };
    // The number after the first underscore is padded to three digits, so 6 becomes 006 and 12
    // becomes 012, with or without a skin part behind it. An id whose number is 0, missing or not
    // numeric comes back unchanged.
    const Case cases[] = {{"Car_6_Skin_05", "Car_006_Skin_05"}, {"Car_006_Skin_05", "Car_006_Skin_05"},
                          {"Car_0_Skin", "Car_0_Skin"},           {"Skin", "Skin"},
                          {"Car_12", "Car_012"},                  {"Car_x_Skin", "Car_x_Skin"},
                          {"", ""}};
    for (const Case& c : cases) EXPECT_EQ(CarInfo::GetFixedID(c.id), c.fixed) << c.id;

    TempFolder data;
    {
        ProfileRun run(data.path(), Rows());
        run.StartAndConsent();
        // One old and one current id are saved together, to show that the conversion leaves the
        // current one alone and keeps the order of the list.
        run.carRecord(CarID::car_006).SetPurchasedSkins({"Car_6_Skin_05", "Car_006_Skin_04"});
        run.carRecord(CarID::car_006).SetSkinID("Car_6_Skin_05");
        run.save.SaveNow();
    }
    ProfileRun restarted(data.path(), Rows());
    restarted.Start();
    // After the restart both the owned list and the chosen skin have the long form. They must be
    // converted alike, since ids compare exactly and a chosen skin in the old form would not match
    // its owned entry.
    EXPECT_EQ(restarted.carRecord(CarID::car_006).purchasedSkins(),
              (std::vector<std::string>{"Car_006_Skin_05", "Car_006_Skin_04"}));
    EXPECT_EQ(restarted.carRecord(CarID::car_006).skinID(), "Car_006_Skin_05");
}

TEST(CarCustomization, TheCustomSkinThumbnailIsWrittenAsPngAndReadBackAtHalfSizeAfterARestart)
{
    TempFolder data;
    std::string path;
    {
        ProfileRun run(data.path(), Rows());
        // The UI is installed before `Start` in each run of this test that handles thumbnails.
        InstallHeadlessUi(run.save.harness.engine());
        run.Start();
        CarInfo& car = run.car(CarID::car_006);
        EXPECT_EQ(car.GetCustomSkinThumb(), nullptr);
        auto thumb = std::make_shared<RenderTexture>(512, 256, 0);
        thumb->Create();
        car.SetCustomSkinThumb(thumb);
        EXPECT_EQ(car.GetCustomSkinThumb(), thumb);
        // The path is copied out because the car ends with this scope, while the file is still
        // needed below.
        path = car.thumbsPath();
    }
    EXPECT_NE(path.find("/CustomThumbs/car_006_CUSTOM_SKIN.png"), std::string::npos);
    // The file keeps the full 512 by 256. The halving happens when it is read back, giving 256 by
    // 128, and not when it is written.
    const PngImage written = ReadPng(path);
    EXPECT_EQ(written.width, 512);
    EXPECT_EQ(written.height, 256);

    ProfileRun restarted(data.path(), Rows());
    InstallHeadlessUi(restarted.save.harness.engine());
    restarted.Start();
    const std::shared_ptr<RenderTexture> read = restarted.car(CarID::car_006).GetCustomSkinThumb();
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->width(), 256);
    EXPECT_EQ(read->height(), 128);

    // The file still exists but has no content. The next run must treat that as no thumbnail and
    // return null instead of failing in the decoder.
    Files::WriteAllText(path, "");   // an empty file is no thumbnail
    ProfileRun emptied(data.path(), Rows());
    InstallHeadlessUi(emptied.save.harness.engine());
    emptied.Start();
    EXPECT_EQ(emptied.car(CarID::car_006).GetCustomSkinThumb(), nullptr);
}

// The thumbnail folder's place is taken by a file: the write fails, the folder is cleared, the report is a
// warning and the thumbnail stays in memory.
TEST(CarCustomization, AThumbnailThatCannotBeWrittenStaysInMemory)
{
    TempFolder data;
    ProfileRun run(data.path(), Rows());
    InstallHeadlessUi(run.save.harness.engine());
    run.Start();
    CarInfo& car = run.car(CarID::car_006);
    // Built from the same folder members the car uses, so that the plain file written next stands
    // exactly where the car needs a directory.
    const std::string folder = run.save.files.persistentDataFolder() + car.thumbsFolder;
    Files::WriteAllText(folder, "not a folder");
    auto thumb = std::make_shared<RenderTexture>(64, 32, 0);
    thumb->Create();
    car.SetCustomSkinThumb(thumb);
    // Memory and disk are separate outcomes: the texture is still returned for this session
    // although no file could be written at its path.
    EXPECT_EQ(car.GetCustomSkinThumb(), thumb);
    EXPECT_FALSE(Files::Exists(car.thumbsPath()));
    EXPECT_NE(run.save.CrashReport().find("Custom skin thumbnail"), std::string::npos);
}

TEST(CarCustomization, AMiniatureChangeIsHeldWhilePausedAndAnnouncedOnceWithTheLastTexture)
{
    TempFolder data;
    ProfileRun run(data.path(), Rows());
    InstallHeadlessUi(run.save.harness.engine());
    run.Start();
    // Plain pointers are recorded because the test compares identity. The textures stay alive
    // through the shared pointers held below.
    std::vector<std::pair<CarID, RenderTexture*>> heard;
    ManagerCarInfo::RenderTextureChanged.Add(EventKey::Explicit(&heard),
                                             [&](CarID id, std::shared_ptr<RenderTexture> texture) {
                                                 heard.emplace_back(id, texture.get());
                                             });
    RenderWorld& world = *RenderWorld::Of(run.save.harness.engine());
    const auto first = world.GetTemporary(64, 32);
    // This change happens before the pause and is heard at once, which sets the count that later
    // checks start from.
    run.cars->SetSpriteRenderTexture(CarID::car_006, first);
    ASSERT_EQ(heard.size(), 1u);
    run.cars->ApplicationPause();
    const auto second = world.GetTemporary(64, 32);
    const auto third = world.GetTemporary(64, 32);
    // Two changes arrive during the pause. The later texture replaces the earlier, so `second` is
    // never announced.
    run.cars->SetSpriteRenderTexture(CarID::car_006, second);
    run.cars->SetSpriteRenderTexture(CarID::car_006, third);
    // Frames go by while paused, to show that the pause itself holds the announcement back and not
    // just a delay of a frame.
    run.save.harness.frames(2);
    EXPECT_EQ(heard.size(), 1u);
    run.cars->ApplicationResume();
    // The held change is delivered in the frames after resuming, as one call with `third`.
    run.save.harness.frames(2);
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[1], std::make_pair(CarID::car_006, third.get()));
    EXPECT_EQ(run.car(CarID::car_006).GetSpriteRenderTexture(), third);
}

TEST(CarCustomization, ACarReadyToClaimQueuesItsMegaskinPack)
{
    TempFolder data;
    ProfileRun run(data.path(), {FirstCarRow("car_006"), {.car_id = "car_009", .is_active = true, .garage_order = 2}});
    // The library maps each car to the name of its pack, and the queue takes its names from there.
    // It is registered for the process, so the test clears it at the end.
    PrefabLibraryManager::RegisterResource([] {
        PrefabLibraryManager library;
        library.carLibrary.objects = {{CarID::car_006, {}, {}, "megaskins_car_006"},
                                      {CarID::car_009, {}, {}, "megaskins_car_009"}};
        return library;
    });
    // The loader is spawned before `Start` so that it is present when the unlock asks for a pack.
    ManagerMegaskinsLoader& queue = run.save.harness.Spawn<ManagerMegaskinsLoader>();
    run.Start();
    run.cars->UnlockCar(CarID::car_009, CarInfo_DAO::UnlockReason::daily_reward);
    // A second unlock of the same car must not queue its pack again.
    run.cars->UnlockCar(CarID::car_009, CarInfo_DAO::UnlockReason::daily_reward);
    EXPECT_EQ(queue.PendingBundles(), std::deque<std::string>{"megaskins_car_009"});
    // The first car's pack is placed in front of the one already waiting, which is why car_006
    // precedes car_009 although it was asked for later.
    run.cars->LoadInitCarMSBundle();   // the first garage car's pack goes first
    EXPECT_EQ(queue.PendingBundles(), (std::deque<std::string>{"megaskins_car_006", "megaskins_car_009"}));
    PrefabLibraryManager::RegisterResource(nullptr);
}

// The pack loader can be ready before the car catalogue: the owned cars' packs are queued once it is.
TEST(CarCustomization, TheOwnedCarsPacksAreQueuedOnceTheCatalogueIsReadyAfterThePackLoader)
{
    TempFolder data;
    // car_006 is owned from its catalogue row, so no unlock is needed to ask for its pack. car_001
    // has no entry in the library below and adds nothing to the queue.
    ProfileRun run(data.path(), {FirstCarRow("car_001"),
                                 {.car_id = "car_006", .is_active = true, .is_owned = true, .garage_order = 2}});
    PrefabLibraryManager::RegisterResource([] {
        PrefabLibraryManager library;
        library.carLibrary.objects = {{CarID::car_006, {}, {}, "megaskins_car_006"}};
        return library;
    });
    // The delivery loader is initialised and the pack loader spawned before the catalogue starts,
    // which is the order under test.
    run.save.harness.Spawn<DeliveryLoader>().Initialize(nullptr);
    ManagerMegaskinsLoader& queue = run.save.harness.Spawn<ManagerMegaskinsLoader>();
    run.save.harness.frames(2);
    // Nothing may be queued yet, because which cars are owned is unknown until the run starts.
    EXPECT_TRUE(queue.PendingBundles().empty());
    run.Start();
    // The queue is not filled directly by `Start`, so time has to pass before it is checked.
    run.save.harness.seconds(3.0);
    EXPECT_EQ(queue.PendingBundles(), std::deque<std::string>{"megaskins_car_006"});
    PrefabLibraryManager::RegisterResource(nullptr);
}
