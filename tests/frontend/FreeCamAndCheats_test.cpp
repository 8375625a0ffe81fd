// The garage's free camera (entering, the time of day, the picture) and the developer cheats screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "../playerdata/profile/ProfileRun.h"
#include "GarageFixture.h"
#include "actionphase/photo/UIPhotoPreview.h"
#include "content/photomode/PhotoMode.h"
#include "frame/BuildFlavour.h"
#include "frame/GameHost.h"
#include "frame/ManagerDebug.h"
#include "frontend/menu/UICheats.h"
#include "frontend/menu/UIEnterFreeCameraClickable.h"
#include "frontend/menu/UIFreeCamMode.h"
#include "platform/files.h"
#include "platform/support/temp_folder.h"
#include "playerdata/CarInfo.h"
#include "playerdata/ManagerCarInfo.h"
#include "playerdata/PlayerInfo.h"
#include "playerdata/PlayerInfo_DAO.h"
#include "reporting/devtools/DebugCarCheats.h"
#include "ui/navigation/UINavigationManager.h"

namespace {
// Adds to the garage a file system on the test's data folder, the photo mode and a touch area that
// opens the free camera.
struct FreeCam : GarageFixture {
    GameHostParts Parts() override
    {
        GameHostParts parts = GarageFixture::Parts();
        // Built on the first call and kept, so a later call hands out the same object. The parts
        // carry only a raw pointer; the fixture stays the owner.
        if (!files) files = std::make_unique<FileSystem>(dataDir);
        parts.files = files.get();
        return parts;
    }
    void SetUp() override
    {
        GarageFixture::SetUp();
        // Needs the engine, so it follows the base SetUp.
        RegisterPhotoMode(engine());
        area = &engine().CreateGameObject("EnterFreeCamera").AddComponent<UIEnterFreeCameraClickable>();
    }
    UINavigationManager& navigation() { return *UINavigationManager::instance(); }
    // Presses the area, lets three frames pass for a screen to open, then looks at the current
    // one. The result is null when no screen is open or the current one is of another type.
    UIFreeCamMode* Touch()
    {
        PointerEventData touch;
        area->OnPointerDown(touch);
        game->frames(3);
        return dynamic_cast<UIFreeCamMode*>(navigation().GetCurrentScreen());
    }

    UIEnterFreeCameraClickable* area = nullptr;
    std::unique_ptr<FileSystem> files;
};

// Null until both the manager and its profile exist, so callers check the result before they
// dereference it.
PlayerInfo_DAO* Record()
{
    ManagerPlayerData* data = ManagerPlayerData::instance();
    return data && data->profilePlayerInfo ? data->profilePlayerInfo->playerPersistentData : nullptr;
}
}  // namespace

TEST_F(FreeCam, ATouchBeforeTheMiniaturesExistDoesNothingAfterThemItOpensTheFreeCamera)
{
    // The flag is static and still has to be false for this first touch.
    EXPECT_EQ(Touch(), nullptr);
    UIEnterFreeCameraClickable::isInitialized = true;
    UIFreeCamMode* screen = Touch();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->photoModeCreation->activeSelf());
    // The panel that blocks raycasts is the one taking touches; simple and advanced mode swap that
    // role.
    EXPECT_TRUE(screen->simpleMode->blocksRaycasts());
    EXPECT_FALSE(screen->advanceMode->blocksRaycasts());
    screen->ShowAdvanceClick();
    EXPECT_TRUE(screen->advanceMode->blocksRaycasts());
    screen->ShowSimple();
    EXPECT_TRUE(screen->simpleMode->blocksRaycasts());
}

TEST(UIFreeCamMode, ThePlacementIsTheScreenBehindOrTheGarage)
{
    // A screen without a placement of its own, such as the store, and an empty name both fall back
    // to the garage.
    const struct { const char* behind; const char* name; } cases[] = {
        {"UIMainMenu", "home"}, {"UIGarage", "garage"}, {"UIWorkshopNew", "customization"}, {"UIStore", "garage"}, {"", "garage"}};
    for (const auto& c : cases) {
        EXPECT_STREQ(UIFreeCamMode::PlacementName(UIFreeCamMode::PlacementBehind(c.behind)), c.name) << c.behind;
    }
}

// A picture that cannot be written gives the controls back and previews the picture without a file.
TEST_F(FreeCam, AnUnwritablePictureGivesTheControlsBack)
{
    UIEnterFreeCameraClickable::isInitialized = true;
    UIFreeCamMode* screen = Touch();
    ASSERT_NE(screen, nullptr);
    // A folder already standing under the picture's file name makes the write fail.
    std::filesystem::create_directories(GameHost::files()->temporaryCacheFolder() + "/torvane_screenshot.png");
    std::string placement;
    // The handler refers to a local string, so it is removed before the test can return, ahead of
    // the last ASSERT_NE.
    MainMenuLogic::Analytics_PhotoTaken.Add(EventKey::Explicit(this), [&placement](std::string p) { placement = p; });
    screen->ShareClick();
    game->frames(3);
    MainMenuLogic::Analytics_PhotoTaken.Remove(EventKey::Explicit(this));
    EXPECT_EQ(placement, "garage");
    EXPECT_TRUE(screen->photoModeCreation->activeSelf());
    EXPECT_FALSE(screen->addsGroup->activeSelf());
    // An empty path is how the screen and its preview both say that there is no file.
    EXPECT_TRUE(screen->filePath.empty());
    auto* preview = dynamic_cast<UIPhotoPreview*>(navigation().GetCurrentScreen());
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(preview->filePath.empty());
}

TEST(UICheats, TheFiguresAreCappedAndUnlockAndClaimAllOwnsEveryCatalogueCar)
{
    TempFolder data;
    ProfileRun run(data.path(), {FirstCarRow(), {.car_id = "car_005", .is_active = true, .garage_order = 2, .meters = 5000,
                                                  .unlock_1 = "meters"}});
    run.StartAndConsent();
    UICheats& cheats = run.save.harness.Spawn<UICheats>();
    ASSERT_NE(Record(), nullptr);
    PlayerInfo_DAO& record = *Record();
    // 999000 + 5000 would be 1004000 and stops at 999999; taking 2000000 from that would go
    // negative and stops at 0.
    record.SetTotalCurrency(999000);
    cheats.AddCurrency(5000);
    EXPECT_EQ(record.totalSoftCurrency(), 999999);
    cheats.AddCurrency(-2000000);
    EXPECT_EQ(record.totalSoftCurrency(), 0);
    // Distance and soft currency both stand at 0 here, so the figures below come from
    // UnlockAndClaimAll alone.
    record.SetTotalMetersDriven(0.0f);
    cheats.UnlockAndClaimAll();
    EXPECT_FLOAT_EQ(record.totalMetersDriven(), 999999.0f);
    EXPECT_EQ(record.totalSoftCurrency(), 10000);
    int owned = 0;
    for (const auto& car : ManagerCarInfo::instance()->carInfoList) {
        if (!car->carPersistentData) continue;   // a catalogue car without a saved record is left alone
        EXPECT_TRUE(car->IsOwned()) << static_cast<int>(car->carID);
        ++owned;
    }
    // Keeps the loop from passing with nothing checked, should the cars have no saved records.
    EXPECT_GE(owned, 2);

    // The offset is static and may not start at zero, so only the change counts: 2 - 5 = -3 hours.
    const TimeSpan before = ManagerDebug::DebugOffsetTime;
    cheats.AddTimeOffset(2);
    cheats.AddTimeOffset(-5);
    EXPECT_EQ((ManagerDebug::DebugOffsetTime - before).TotalHours(), -3.0);
}

// Nothing here spawns the cheats, so whatever a search found would have come from the garage setup
// itself.
TEST_F(GarageFixture, AReleaseHasNoCheatsScreenAndNoButtonForIt)
{
    if (IsDeveloperBuild()) GTEST_SKIP() << "a developer build offers the cheats";
    EXPECT_EQ(engine().FindObjectOfType<UICheats>(), nullptr);
    EXPECT_EQ(engine().FindObjectOfType<DebugCarCheats>(), nullptr);
}
