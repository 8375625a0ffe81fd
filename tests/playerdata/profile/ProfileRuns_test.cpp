// Two runs of the game's own start-up on a fresh data folder, with the managers object and the catalogue of the
// content and the local default configuration: the runner brings the profile and the car catalogue up before
// the consent, the services after the consent follow, and a save request writes the records.
#include <gtest/gtest.h>

#include <string>

#include "EngineHarness.h"
#include "HeadlessDevices.h"
#include "content/Content.h"
#include "frame/CrashlyticsInit.h"
#include "frame/GameHost.h"
#include "frame/InitializationController.h"
#include "frame/LocalizationManager.h"
#include "frame/ManagerErrors.h"
#include "frame/ManagerScenes.h"
#include "frame/RemoteConfig.h"
#include "frame/remote_config/LocalDefaultTexts.h"
#include "platform/crash_reporter.h"
#include "platform/culture.h"
#include "platform/files.h"
#include "platform/physics.h"
#include "platform/prefs.h"
#include "platform/render_backend.h"
#include "platform/ui_toolkit.h"
#include "platform/support/temp_folder.h"
#include "playerdata/CarInfo.h"
#include "playerdata/CarInfo_DAO.h"
#include "playerdata/ManagerCarInfo.h"
#include "playerdata/ManagerPlayerData.h"
#include "playerdata/ManagerSaveGame.h"
#include "playerdata/PlayerInfo_DAO.h"
#include "playerdata/SaveGameRun.h"

namespace {
class GameRun {
public:
    explicit GameRun(const std::string& dataDir)
        : harness(EngineHarness::DefaultSettings(dataDir)),
          reporter(dataDir),
          files(dataDir),
          prefs(dataDir + "/prefs.json", harness->log()),
          configurationTexts(LoadLocalDefaultTexts(DefaultAssetsDir())),
          scope(GameHostParts{.engine = &harness.engine(), .crashReporter = &reporter, .prefs = &prefs,
                              .files = &files, .culture = &culture, .remoteConfigTexts = &configurationTexts})
    {
        InstallHeadlessUi(harness.engine());
        AddPhysics(harness.engine());
        RegisterContent(harness.engine());
    }
    ~GameRun() { harness->Shutdown(); }

    // From the first scene, whose bootstrap creates the managers object with its runner; true once the services
    // before the consent are up.
    bool RunUntilPreConsentServicesAreUp()
    {
        harness->scenes().LoadScene(FirstSceneName());
        for (int frame = 0; frame < 600; ++frame) {
            harness.frames(1);
            const ManagerCarInfo* cars = ManagerCarInfo::instance();
            if (cars && cars->initialized()) return true;
        }
        for (const LogEntry& entry : harness->log().Recent()) ADD_FAILURE() << entry.message;
        return false;
    }
    // The consent, the services after it (the configuration fetch gives up on its own without a service), and a
    // save request as the menu makes them.
    void ConsentAndSave()
    {
        InitializationController::instance()->InitPostCoppaServices();
        for (int frame = 0; frame < 3600 && !InitializationController::instance()->postCoppaFinished(); ++frame)
            harness.frames(1);
        ManagerSaveGame::instance()->SaveGame(false);
        harness.seconds(0.6);
    }
    PlayerInfo_DAO& profile() { return *ManagerPlayerData::instance()->profilePlayerInfo->playerPersistentData; }
    std::string FilePath(const std::string& recordKey) const { return files.filesFolder() + "/" + recordKey + ".txt"; }

    EngineHarness harness;
    CrashReporter reporter;
    FileSystem files;
    Prefs prefs;
    CultureSettings culture;
    LocalDefaultTextsLoad configurationTexts;
    GameHostScope scope;
};
}  // namespace

TEST(ProfileRuns, AFreshFolderGetsTheProfileAndTheOwnedCarAndTheNextRunCountsASession)
{
    TempFolder data;
    {
        GameRun run(data.path());
        ASSERT_TRUE(run.RunUntilPreConsentServicesAreUp());
        EXPECT_EQ(run.profile().playerSessions(), 0);
        EXPECT_EQ(run.profile().selectedCar(), CarID::car_001) << "garage order 1 of the local configuration";
        const CarInfo* first = ManagerCarInfo::instance()->GetCarInfoByCarID(CarID::car_001);
        ASSERT_NE(first, nullptr);
        EXPECT_TRUE(first->IsOwned());
        EXPECT_EQ(ManagerCarInfo::instance()->GetCarNameByCarID(CarID::car_001), "Car_001");
        EXPECT_FALSE(Files::Exists(run.FilePath("PlayerInfo_DAO_"))) << "nothing is saved before the consent";
        run.ConsentAndSave();
        ASSERT_TRUE(InitializationController::instance()->postCoppaFinished());
        EXPECT_TRUE(Files::Exists(run.FilePath("PlayerInfo_DAO_")));
        const RecordRead<CarInfo_DAO> owned = ReadRecordFile<CarInfo_DAO>(run.FilePath("CarInfo_DAO_car_001"));
        ASSERT_TRUE(owned.value) << owned.error;
        EXPECT_TRUE(owned.value->owned());
        EXPECT_FALSE(Files::Exists(run.FilePath("CarInfo_DAO_car_000"))) << "the placeholder has no record";
    }
    GameRun run(data.path());
    ASSERT_TRUE(run.RunUntilPreConsentServicesAreUp());
    EXPECT_EQ(run.profile().playerSessions(), 1);
    EXPECT_TRUE(ManagerCarInfo::instance()->GetCarInfoByCarID(CarID::car_001)->IsOwned());
    run.ConsentAndSave();
    const RecordRead<PlayerInfo_DAO> saved = ReadRecordFile<PlayerInfo_DAO>(run.FilePath("PlayerInfo_DAO_"));
    ASSERT_TRUE(saved.value) << saved.error;
    EXPECT_EQ(saved.value->playerSessions(), 1);
}
