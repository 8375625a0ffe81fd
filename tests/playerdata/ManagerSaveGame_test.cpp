// The save manager: start-up load, deferred saves, consent, pause, the registry and the cloud copy's player.
#include <gtest/gtest.h>

#include "RecordOwner.h"
#include "SaveGameRun.h"
#include "platform/support/temp_folder.h"
#include "playerdata/ApplicationData_Persistent.h"
#include "playerdata/CarInfo_Persistent.h"
#include "playerdata/ChallengeInfo_Persistent.h"
#include "playerdata/DailyRewardsInfo_Persistent.h"
#include "playerdata/FTUE_Persistent.h"
#include "playerdata/PlayerInfo_Persistent.h"

namespace {
// Counts how often a save begins. The handler holds this object's address, which is also its key,
// so the destructor must remove it and a counter must stay where it was built.
struct SaveCounter {
    int saves = 0;
    SaveCounter() { ManagerSaveGame::PreSaveStage.Add(EventKey::Explicit(this), [this] { ++saves; }); }
    ~SaveCounter() { ManagerSaveGame::PreSaveStage.Remove(EventKey::Explicit(this)); }
};
}  // namespace

TEST(ManagerSaveGame, ASaveRunsOnceHalfASecondOfRealTimeAfterTheLastRequest)
{
    // savedBy counts from the first request and lies 0.05 s beyond the delay that follows the last
    // one: 0.3 + 0.5 + 0.05 = 0.85.
    struct Case { const char* name; float timeScale; double gapSeconds; double savedBy; };
    const Case cases[] = {
        {"one request", 1.0f, 0.0, 0.55},
        {"a second request 0.3 s later postpones the first", 1.0f, 0.3, 0.85},
        {"the game paused at time scale 0", 0.0f, 0.0, 0.55},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder data;
        SaveGameRun run(data.path());
        run.Start();
        // Consent comes first, since a request made before it would be dropped and no case would
        // ever save.
        run.Consent();
        RecordOwner<PlayerInfo_Persistent> profile;
        SaveCounter counter;
        run.harness.SetTimeScale(c.timeScale);
        // Changes the record so that the save has something to write for the player file.
        profile.record().SetTotalSoftCurrency(1);
        run.manager->SaveGame(false);
        if (c.gapSeconds > 0) {
            run.harness.seconds(c.gapSeconds);
            run.manager->SaveGame(false);
        }
        // With the gap of 0.3 s this waits 0.85 - 0.3 - 0.1 = 0.45 s after the second request. By
        // then 0.75 s have passed since the first, so a count of zero shows that its timer was
        // really replaced.
        run.harness.seconds(c.savedBy - c.gapSeconds - 0.1);
        EXPECT_EQ(counter.saves, 0) << "not before 0.5 s have passed since the last request";
        EXPECT_FALSE(Files::Exists(run.FilePath("PlayerInfo_DAO_")));
        // Now 0.55 s have passed since the last request, just over the delay.
        run.harness.seconds(0.1);
        EXPECT_EQ(counter.saves, 1);
        EXPECT_TRUE(Files::Exists(run.FilePath("PlayerInfo_DAO_")));
        run.harness.seconds(2.0);
        EXPECT_EQ(counter.saves, 1) << "a burst of requests gives one save";
    }
}

TEST(ManagerSaveGame, RequestsBeforeConsentAreDroppedNotQueued)
{
    TempFolder data;
    SaveGameRun run(data.path());
    run.Start();
    RecordOwner<PlayerInfo_Persistent> profile;
    profile.record().SetTotalSoftCurrency(1);
    run.manager->SaveGame(false);
    run.harness.seconds(1.0);
    run.Consent();
    // Twice the save delay after consent: a request that had been queued would have produced the
    // file by now.
    run.harness.seconds(1.0);
    EXPECT_FALSE(Files::Exists(run.FilePath("PlayerInfo_DAO_")));
    EXPECT_TRUE(profile.record().dirty()) << "the change is still there for the first accepted save";
}

TEST(ManagerSaveGame, WhilePausedASaveRunsButItsUploadWaitsForTheResume)
{
    TempFolder data;
    SaveGameRun run(data.path());
    int uploads = 0;
    // Stands in for the upload and is set before the start, so that a launch at any stage is
    // counted.
    run.manager->launchOnSave = [&] { ++uploads; };
    run.Start();
    run.Consent();
    RecordOwner<PlayerInfo_Persistent> profile;
    run.manager->ApplicationPause();
    profile.record().SetTotalSoftCurrency(1);
    run.SaveNow();
    EXPECT_TRUE(Files::Exists(run.FilePath("PlayerInfo_DAO_")));
    EXPECT_EQ(uploads, 0);
    run.manager->ApplicationResume();
    // The upload held back by the pause is given a frame to run after the resume.
    run.harness.frames(1);
    EXPECT_EQ(uploads, 1);
}

TEST(ManagerSaveGame, StartUpHoldsItsCallbackAndGameLoadedWhilePaused)
{
    TempFolder data;
    SaveGameRun run(data.path());
    int loaded = 0;
    ManagerSaveGame::GameLoaded.Add(EventKey::Explicit(&loaded), [&] { ++loaded; });
    bool calledBack = false;
    // The pause comes before the start-up, so the load itself runs while paused.
    run.manager->ApplicationPause();
    run.manager->Initialize([&] { calledBack = true; });
    // Loading finishes inside the call even though the game is paused; only the callback and the
    // event are held back until a frame after the resume.
    EXPECT_TRUE(run.manager->initialized());
    EXPECT_EQ(run.manager->pluginState(), PluginState::READY);
    EXPECT_FALSE(ManagerSaveGame::isLoadingData());
    run.harness.frames(2);
    EXPECT_FALSE(calledBack);
    EXPECT_EQ(loaded, 0);
    run.manager->ApplicationResume();
    run.harness.frames(1);
    EXPECT_TRUE(calledBack);
    EXPECT_EQ(loaded, 1);
    // This callback would set the flag back to false, so a flag that is still true proves it was
    // not run.
    run.manager->Initialize([&] { calledBack = false; });
    EXPECT_TRUE(calledBack) << "a second start-up does nothing, not even the callback";
}

// An old-version store saved later than the save files: every owner imports, and once consent is given the
// save system announces it is ready, so the importers mark their records and resume their work. The event that
// would clear every dirty flag is never raised, so the imported values reach their files at the first save.
TEST(ManagerSaveGame, AnOldVersionTakeoverIsWrittenAtTheFirstSaveAfterConsent)
{
    TempFolder data;
    {
        // A first run exists only to leave an old-version store in the folder. It closes at the
        // end of the block, and the run below starts on the same folder with no save files.
        SaveGameRun run(data.path());
        ZAV_ObscuredPrefs::SetString(ZAV_ObscuredPrefs::kManagerTimeKey,
                                     DateTimeText::ToSaveText(DateTime(2019, 5, 1, 10, 0, 0)), true);
        ZAV_ObscuredPrefs::SetInt("key_softCurrency", 4200, true);
        ZAV_ObscuredPrefs::Legacy4SaveGame();
    }
    SaveGameRun run(data.path());
    run.Start();
    // Import function handed to the record's owner: it copies the currency only if the store has
    // the key, so 4200 can reach the record only through the old store.
    const auto importCurrency = [](PlayerInfo_DAO& r) {
        if (ZAV_ObscuredPrefs::HasKey("key_softCurrency"))
            r.SetTotalSoftCurrency(ZAV_ObscuredPrefs::GetInt("key_softCurrency", true));
    };
    RecordOwner<PlayerInfo_Persistent> profile(importCurrency);
    // An owner without an import function, for the entry with id 2; the id returns in the name of
    // the file checked below.
    RecordOwner<DailyRewardsInfo_Persistent> dailyEntry({}, 2);
    ASSERT_TRUE(profile.imported);
    ASSERT_TRUE(dailyEntry.imported);
    run.harness.frames(3);
    EXPECT_FALSE(dailyEntry.resumed) << "nothing is announced before consent";

    run.Consent();
    EXPECT_TRUE(dailyEntry.resumed) << "the daily entry resumes its checks";
    EXPECT_TRUE(profile.record().dirty()) << "no dirty flag was cleared";
    run.SaveNow();
    // Reads the record back from disk, because the value in memory would not show that the import
    // was written.
    const auto saved = ReadRecordFile<PlayerInfo_DAO>(run.FilePath("PlayerInfo_DAO_"));
    ASSERT_TRUE(saved.value) << saved.error;
    EXPECT_EQ(saved.value->_totalSoftCurrency, 4200);
    EXPECT_TRUE(Files::Exists(run.FilePath("DailyRewardInfo_DAO_2")));

    // This owner registers after the announcement. Calling the services step again must not repeat
    // it, so the owner is not resumed.
    RecordOwner<FTUE_Persistent> lateOwner;
    run.manager->OnPostCoppaServicesInitialized();
    run.harness.frames(1);
    EXPECT_FALSE(lateOwner.resumed) << "the announcement is made once";
}

TEST(ManagerSaveGame, AnUnreadablePlayerFileImportsOnlyThePlayerRecord)
{
    TempFolder data;
    {
        // The first run writes sound files for three records, so that in the second run only the
        // damage done in between can cause an import.
        SaveGameRun run(data.path());
        run.Start();
        run.Consent();
        RecordOwner<ApplicationData_Persistent> application;
        RecordOwner<PlayerInfo_Persistent> profile;
        RecordOwner<FTUE_Persistent> tutorial;
        application.record().SetLastTime(DateTime(2024, 1, 1));
        profile.record().SetTotalHardCurrency(9);
        tutorial.record().SetFtueStarted(true);
        run.SaveNow();
    }
    // Only the player file is overwritten, with six bytes that are no record; the other two files
    // stay as they were saved.
    ASSERT_TRUE(Files::WriteAllBytes(data / "files/PlayerInfo_DAO_.txt", Bytes{'b', 'r', 'o', 'k', 'e', 'n'}));
    SaveGameRun run(data.path());
    run.Start();
    // With the file unreadable, the 9 expected below can only come from this key of the preference
    // store, which the first run's save also filled.
    const auto importHardCurrency = [](PlayerInfo_DAO& r) {
        r.SetTotalHardCurrency(ZAV_ObscuredPrefs::GetInt("key_hardCurrency", true));
    };
    RecordOwner<ApplicationData_Persistent> application;
    RecordOwner<PlayerInfo_Persistent> profile(importHardCurrency);
    RecordOwner<FTUE_Persistent> tutorial;
    EXPECT_FALSE(ZAV_ObscuredPrefs::ShouldLoadFromLegacy4()) << "the store and the files were saved together";
    EXPECT_TRUE(profile.imported);
    EXPECT_EQ(profile.record().totalHardCurrency(), 9) << "the mirror copy of the broken file";
    EXPECT_FALSE(tutorial.imported);
    EXPECT_TRUE(tutorial.record().ftueStarted()) << "from its own file";
}

TEST(ManagerSaveGame, ASaveOrAResetWithRecordsMissingFromTheRegistryHandlesTheOthers)
{
    TempFolder data;
    SaveGameRun run(data.path());
    run.Start();
    run.Consent();
    // Only the player record gets an owner, so the save, the cloud call and the deletion all meet
    // empty places in the registry, the FTUE one among them.
    RecordOwner<PlayerInfo_Persistent> profile;
    profile.record().SetTotalSoftCurrency(5);
    run.SaveNow();
    EXPECT_FALSE(run.manager->persistent_FTUE);
    EXPECT_TRUE(Files::Exists(run.FilePath("PlayerInfo_DAO_")));
    run.manager->SaveGameToFileFromCloud(nullptr);
    run.manager->DeleteAllFiles();
    EXPECT_FALSE(Files::Exists(run.FilePath("PlayerInfo_DAO_")));
}

TEST(ManagerSaveGame, RecordsOutsideTheConfigurationAreNeitherReadNorDeleted)
{
    TempFolder data;
    {
        SaveGameRun run(data.path());
        run.Start();
        run.Consent();
        RecordOwner<CarInfo_Persistent> car5({}, 5);
        RecordOwner<CarInfo_Persistent> car9({}, 9);
        car5.record().SetOwned(true);
        car9.record().SetOwned(true);
        run.SaveNow();
    }
    SaveGameRun run(data.path());
    // The first id list is the one for cars and names only 5. No owner is created in this run, so
    // the wrapper found for 5 comes from the start-up itself.
    run.Start(SavedRecordIds{{5}, {}, {}});
    EXPECT_TRUE(run.manager->GetPersistentByID<CarInfo_Persistent>(5));
    EXPECT_FALSE(run.manager->GetPersistentByID<CarInfo_Persistent>(9));
    run.manager->DeleteAllFiles();
    EXPECT_FALSE(Files::Exists(run.FilePath("CarInfo_DAO_car_005")));
    // The file of car 9 outlives the deletion because the configured ids, not the contents of the
    // folder, decide what is deleted.
    EXPECT_TRUE(Files::Exists(run.FilePath("CarInfo_DAO_car_009")));
}

// A type without a slot does not compile as a registry entry, instead of being skipped without a word.
static_assert(!RegisteredWrapper<int> && !RegisteredWrapper<Data_Persistent>);

TEST(ManagerSaveGame, TheRegistryKeepsPerIdListsAndSingleRecords)
{
    TempFolder data;
    SaveGameRun run(data.path());
    // The manager is not started here; adding and finding wrappers works without a load.
    ManagerSaveGame& manager = *run.manager;
    manager.Add_PersistentData(std::make_shared<ChallengeInfo_Persistent>(3));
    manager.Add_PersistentData(std::make_shared<ChallengeInfo_Persistent>(3));
    const auto first = std::make_shared<PlayerInfo_Persistent>();
    const auto second = std::make_shared<PlayerInfo_Persistent>();
    manager.Add_PersistentData(first);
    manager.Add_PersistentData(second);
    EXPECT_EQ(manager.persistent_ChallengeInfo.size(), 2u) << "per-id wrappers are appended, duplicates too";
    // Of two wrappers with the same id, the lookup returns the one added first.
    EXPECT_EQ(manager.GetPersistentByID<ChallengeInfo_Persistent>(3), manager.persistent_ChallengeInfo.front());
    EXPECT_FALSE(manager.GetPersistentByID<ChallengeInfo_Persistent>(4));
    EXPECT_EQ(manager.GetPersistent<PlayerInfo_Persistent>(), second) << "a single wrapper is replaced";
    EXPECT_FALSE(manager.GetPersistent<ChallengeInfo_Persistent>()) << "a per-id type has no single wrapper";
    // A single record is not found by id even though one is registered; the lookup gives an empty
    // pointer.
    EXPECT_FALSE(manager.GetPersistentByID<PlayerInfo_Persistent>(-1));
}

TEST(ManagerSaveGame, TheCloudCopysPlayerRecordIsReadOnlyWhenItIsExactlyOne)
{
    PlayerInfo_DAO profile;
    // A distance other than zero, so that a default record returned by mistake would fail the last
    // check.
    profile.SetTotalMetersDriven(1500);
    // The sound bytes serve twice: whole as the good case, and cut to their first 16 as the
    // truncated one.
    const Bytes valid = EncipheredRecord(profile);
    struct Case { const char* name; Bytes bytes; bool value; bool error; };
    const Case cases[] = {
        {"a player record", valid, true, false},
        {"no bytes", {}, false, false},
        {"a truncated entry", Bytes(valid.begin(), valid.begin() + 16), false, true},
        {"another record", EncipheredRecord(DAO_FTUE()), false, true},
        {"not enciphered", WriteRecord(profile), false, true},
    };
    TempFolder data;
    SaveGameRun run(data.path());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RecordRead<PlayerInfo_DAO> read = run.manager->GetPlayerInfoDaoFromByteArray(c.bytes);
        EXPECT_EQ(read.value.has_value(), c.value);
        // No bytes at all is not an error: the result then has neither a value nor a message,
        // while bytes that cannot be read as a player record give a message.
        EXPECT_EQ(!read.error.empty(), c.error) << read.error;
        if (read.value) {
            EXPECT_EQ(read.value->totalMetersDriven(), 1500);
        }
    }
}
