// The record files: names, round trips, the cloud blob, rejected files and the write's failure paths.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "RecordOwner.h"
#include "SaveGameRun.h"
#include "platform/encoding.h"
#include "platform/support/temp_folder.h"
#include "playerdata/ApplicationData_Persistent.h"
#include "playerdata/CarInfo_Persistent.h"
#include "playerdata/ChallengeInfo_Persistent.h"
#include "playerdata/DailyRewardsInfo_Persistent.h"
#include "playerdata/DistanceRewardsInfo_Persistent.h"
#include "playerdata/FTUE_Persistent.h"
#include "playerdata/PlayerInfo_Persistent.h"
#include "playerdata/SaveFileWriter.h"
#include "playerdata/TimeRewardsInfo_Persistent.h"

namespace {
// The three lists are car, challenge and daily reward ids, in that order. A load looks for records
// kept one per id only under the ids configured here, so they must match the ids passed to
// ExpectRoundTrip below: car 5, radar 1, reward 3.
const SavedRecordIds kIds{{5}, {1}, {3}};

// Writes one record through its owner in a first run and reads it back in a second.
template <class Wrapper>
void ExpectRoundTrip(const std::string& fileName, int id, const std::function<void(typename Wrapper::Record&)>& fill)
{
    SCOPED_TRACE(fileName);
    TempFolder data;
    // Kept outside the first run's block, because that run and its record are gone by the time the
    // second run is compared with it.
    Bytes written;
    {
        // The block ends the first run before the second one starts on the same folder, so nothing
        // but the files carries over. The owner is declared after the run and so is destroyed
        // before it.
        SaveGameRun run(data.path());
        run.Start(kIds);
        run.Consent();
        RecordOwner<Wrapper> owner({}, id);
        fill(owner.record());
        run.SaveNow();
        // A clean flag after the save shows that the write took place, since a failed write leaves
        // the record dirty.
        EXPECT_FALSE(owner.record().dirty());
        // These are the plain record bytes before enciphering. Comparing them with those of the
        // record read back covers whatever WriteRecord puts out, without a field-by-field
        // comparison for each type.
        written = WriteRecord(owner.record());
        EXPECT_TRUE(Files::Exists(data / ("files/" + fileName))) << "the file is named after the record key";
    }
    SaveGameRun run(data.path());
    // The second run never gets consent: loading does not need it, and this run saves nothing.
    run.Start(kIds);
    std::shared_ptr<Wrapper> read;
    // A wrapper that can be built from an int is kept one per id and is fetched by it. The others
    // exist once, and their id argument of -1 is unused.
    if constexpr (std::is_constructible_v<Wrapper, int>) read = run.manager->GetPersistentByID<Wrapper>(id);
    else read = run.manager->GetPersistent<Wrapper>();
    ASSERT_TRUE(read) << "the load registers the record it read";
    EXPECT_EQ(WriteRecord(*static_cast<typename Wrapper::Record*>(read->genericDAO)), written);
}
}  // namespace

// Only dirty records are saved, so each fill below has to make at least one change that marks its
// record, or no file would appear. The expected file name is the record key plus ".txt", and the
// key ends in the id, or in a bare underscore for records that exist once.
TEST(SaveFiles, EveryRecordTypeRoundTripsThroughItsFile)
{
    ExpectRoundTrip<PlayerInfo_Persistent>("PlayerInfo_DAO_.txt", -1, [](PlayerInfo_DAO& r) {
        r.SetTotalSoftCurrency(1234);
        r.SetSelectedCar(CarID::car_017);
        r.SetLanguageCode("de");
        // The list is deliberately unsorted, so a round trip that reordered it would show.
        r.SetBundleOffersOrder(std::vector<int>{3, 1, 2});
        // A leap day with the Utc kind. The daily reward below uses the Local kind and the
        // application data gives no kind, so the three dates take different paths through the date
        // text.
        r.SetVideoChainItemCooldown(DateTime(2024, 2, 29, 23, 59, 58, DateTimeKind::Utc));
    });
    ExpectRoundTrip<CarInfo_Persistent>("CarInfo_DAO_car_005.txt", 5, [](CarInfo_DAO& r) {
        r.SetOwned(true);
        r.SetCarBodyColor(Color(0.25f, 0.5f, 0.75f, 1));
        r.SetPurchasedSkins({"skin_a", "skin_b"});
        // The value is itself JSON text, with quotes, braces and brackets that must come back
        // character for character as one string.
        r.SetPurchasedWheels_JSON(R"({"onlyserializable_items":[{"id":"WHEEL_003","state":"owned"}]})");
    });
    ExpectRoundTrip<ChallengeInfo_Persistent>("ChallengeInfo_DAO_radar_1.txt", 1, [](ChallengeInfo_DAO& r) {
        r.SetScore(42.5f);
        r.SetCompleted(true);
    });
    ExpectRoundTrip<DailyRewardsInfo_Persistent>("DailyRewardInfo_DAO_3.txt", 3, [](DailyRewardInfo_DAO& r) {
        r.SetDay(4);
        r.SetDailyRewardStatus(DailyRewardStatus::ReadyToClaim);
        r.SetClaimedDate(DateTime(2023, 7, 1, 8, 0, 0, DateTimeKind::Local));
    });
    ExpectRoundTrip<DistanceRewardsInfo_Persistent>("DistanceRewardInfo_DAO_.txt", -1,
                                                    [](DistanceRewardInfo_DAO& r) { r.SetDistanceLeft(880.5f); });
    ExpectRoundTrip<TimeRewardsInfo_Persistent>("TimeReward_DAO_.txt", -1,
                                                [](TimeReward_DAO& r) { r.SetTimeLeft(0); });
    ExpectRoundTrip<FTUE_Persistent>("DAO_FTUE_.txt", -1, [](DAO_FTUE& r) {
        r.SetFtueStarted(true);
        r.SetMissionState("mission_rocks", MissionState::State::InProgress);
    });
    ExpectRoundTrip<ApplicationData_Persistent>("DAO_ApplicationData_.txt", -1, [](DAO_ApplicationData& r) {
        r.SetLastTime(DateTime(2025, 1, 2, 3, 4, 5));
        // This field is assigned directly, not through a setter, so the setter calls around it are
        // what mark the record for saving.
        r.playedDays = 7;
        r.SetIsControlGroup(true);
    });
}

TEST(SaveFiles, OnlyDirtyRecordsAreWritten)
{
    TempFolder data;
    SaveGameRun run(data.path());
    run.Start();
    run.Consent();
    RecordOwner<PlayerInfo_Persistent> profile;
    // Registered with the manager but never changed, so its missing file comes from the clean flag
    // and not from a missing wrapper.
    RecordOwner<FTUE_Persistent> tutorial;
    profile.record().SetTotalHardCurrency(5);
    run.SaveNow();
    EXPECT_TRUE(Files::Exists(run.FilePath("PlayerInfo_DAO_")));
    EXPECT_FALSE(Files::Exists(run.FilePath("DAO_FTUE_"))) << "a record no setter touched is never written";

    // With the file gone, a second write could not go unnoticed: the file would simply reappear.
    ASSERT_TRUE(Files::Delete(run.FilePath("PlayerInfo_DAO_")));
    profile.record().SetTotalHardCurrency(5);   // the same value: still clean
    run.SaveNow();
    EXPECT_FALSE(Files::Exists(run.FilePath("PlayerInfo_DAO_")));
}

// The blob is filled from two sides, by the save and by the load. Both must give the enciphered
// bytes as they stand on disk, so the first run checks the write and a restarted one checks the
// read.
TEST(SaveFiles, TheCloudBlobHoldsEachFilesExactBytesAfterAReadAndAfterAWrite)
{
    TempFolder data;
    {
        SaveGameRun run(data.path());
        run.Start();
        run.Consent();
        RecordOwner<PlayerInfo_Persistent> profile;
        profile.record().SetTotalSoftCurrency(10);
        run.SaveNow();
        const Bytes* entry = run.manager->currentCloudData.GetValueFromKey("PlayerInfo_DAO_");
        ASSERT_TRUE(entry);
        EXPECT_EQ(*entry, *Files::ReadAllBytes(run.FilePath("PlayerInfo_DAO_")).value) << "after a write";
    }
    SaveGameRun run(data.path());
    // No owner and no save in this run, so the entry can only come from the load.
    run.Start();
    const Bytes* entry = run.manager->currentCloudData.GetValueFromKey("playerinfo_dao_");
    ASSERT_TRUE(entry) << "keys match ignoring case";
    EXPECT_EQ(*entry, *Files::ReadAllBytes(run.FilePath("PlayerInfo_DAO_")).value) << "after a read";
}

// Each bad file must have the same outcome: no wrapper, a load error that makes an owner import
// its old values, no cloud entry, and the original bytes moved aside. The owner can then save a
// fresh record under the normal name without destroying what was there.
TEST(SaveFiles, AnUnreadableFileIsALoadErrorWithABreadcrumbNeverACrash)
{
    const SaveCipherSettings& cipher = SaveCipherSettings::Build();
    PlayerInfo_DAO profile;
    profile.SetTotalSoftCurrency(77);
    Bytes otherKey(cipher.key.begin(), cipher.key.end());
    // DES ignores the lowest bit of each key byte, so flipping 0x01 would still decipher the file.
    // 0x10 is a bit that counts, which makes this a truly different key.
    otherKey[3] ^= 0x10;
    const Bytes valid = EncipheredRecord(profile);
    struct Case { const char* name; Bytes content; };
    // The two torn cases fail differently. Half of the file may end inside a block, as 24 bytes
    // cut to 12 do. Dropping the last 8 bytes leaves whole blocks, so the length looks right and
    // the damage shows only once the content is deciphered. The empty file does exist, unlike the
    // absent one in NoFileIsNoRecordAndNoError, and so counts as an error.
    const Case cases[] = {
        {"another record type", EncipheredRecord(ChallengeInfo_DAO(ChallengeID::radar_2))},
        {"a wrong key", *DesCbc::Encrypt(WriteRecord(profile), otherKey, cipher.iv).value},
        {"torn: the first half", Bytes(valid.begin(), valid.begin() + static_cast<long>(valid.size() / 2))},
        {"torn: whole blocks of a longer record", Bytes(valid.begin(), valid.end() - 8)},
        {"empty", {}},
        {"not enciphered", WriteRecord(profile)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder data;
        const std::string file = data / "files/PlayerInfo_DAO_.txt";
        // The file has to be in place before Start, because the load runs there.
        ASSERT_TRUE(Files::CreateDirectory(data / "files"));
        ASSERT_TRUE(Files::WriteAllBytes(file, c.content));
        SaveGameRun run(data.path());
        run.Start();
        EXPECT_FALSE(run.manager->GetPersistent<PlayerInfo_Persistent>());
        // The empty text is the optional part of the key, which a record that exists once does not
        // have.
        EXPECT_TRUE(run.manager->IsErrorOnLoading<PlayerInfo_DAO>(""));
        EXPECT_FALSE(run.manager->IsErrorOnLoading<PlayerInfo_Persistent>("")) << "only the record type matches";
        EXPECT_FALSE(run.manager->currentCloudData.GetValueFromKey("PlayerInfo_DAO_"));
        EXPECT_NE(run.CrashReport().find("PlayerInfo_DAO_.txt"), std::string::npos) << "the breadcrumb names the file";
        EXPECT_TRUE(run.harness->log().Contains("The saved record PlayerInfo_DAO_ cannot be loaded: "));
        EXPECT_FALSE(Files::Exists(file)) << "out of the way of the owner's fresh record";
        const FileListing kept = Files::ListFiles(data / "files");
        ASSERT_EQ(kept.value.size(), 1u);
        EXPECT_TRUE(kept.value[0].starts_with(file + ".corrupt-")) << kept.value[0];
        // The file is moved, not rewritten: the bytes under the new name are those the case put
        // there.
        EXPECT_EQ(Files::ReadAllBytes(kept.value[0]).value, c.content);
        EXPECT_TRUE(run.harness->log().Contains("the file is kept as '" + kept.value[0] + "'"));
    }
}

// Swapped or linked files of records kept one per id: each file holds a record of the right type but of another
// id. Neither passes for the record its file is named after.
TEST(SaveFiles, ARecordInTheFileOfAnotherIdIsALoadErrorKeptAside)
{
    struct Case {
        const char* name;
        SavedRecordIds ids;
        std::string file;         // the file read
        Bytes content;            // a record of another id
        std::string recordKey;    // the load error
        // A function per row, because each row asks for a different wrapper type and that is a
        // template argument.
        std::function<bool(ManagerSaveGame&)> registered;
    };
    CarInfo_DAO car2(CarID::car_002);
    car2.SetOwned(true);
    DailyRewardInfo_DAO day4;
    day4.rewardID = 4;
    // Both ids of a pair are configured, so the record inside is of a known id and would be
    // acceptable in its own file. Only the mismatch with the file name can cause the error.
    const Case cases[] = {
        {"car 2 in car 1's file", {{1, 2}, {}, {}}, "CarInfo_DAO_car_001", EncipheredRecord(car2), "CarInfo_DAO_car_001",
         [](ManagerSaveGame& m) { return m.GetPersistentByID<CarInfo_Persistent>(1) != nullptr; }},
        {"radar 2 in radar 1's file", {{}, {1, 2}, {}}, "ChallengeInfo_DAO_radar_1",
         EncipheredRecord(ChallengeInfo_DAO(ChallengeID::radar_2)), "ChallengeInfo_DAO_radar_1",
         [](ManagerSaveGame& m) { return m.GetPersistentByID<ChallengeInfo_Persistent>(1) != nullptr; }},
        {"day 4 in day 3's file", {{}, {}, {3, 4}}, "DailyRewardInfo_DAO_3", EncipheredRecord(day4),
         "DailyRewardInfo_DAO_3",
         [](ManagerSaveGame& m) { return m.GetPersistentByID<DailyRewardsInfo_Persistent>(3) != nullptr; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder data;
        ASSERT_TRUE(Files::CreateDirectory(data / "files"));
        const std::string file = data / ("files/" + c.file + ".txt");
        ASSERT_TRUE(Files::WriteAllBytes(file, c.content));
        SaveGameRun run(data.path());
        run.Start(c.ids);
        EXPECT_FALSE(c.registered(*run.manager));
        // Exactly one error: the second configured id has no file, and that adds none.
        ASSERT_EQ(run.manager->errorsLoadingSaveData, std::vector<std::string>{c.recordKey});
        EXPECT_TRUE(run.harness->log().Contains("The saved record " + c.recordKey + " cannot be loaded: "));
        EXPECT_FALSE(Files::Exists(file)) << "kept aside";
        EXPECT_EQ(Files::ListFiles(data / "files").value.size(), 1u);
        EXPECT_FALSE(run.manager->currentCloudData.GetValueFromKey(c.recordKey));
    }
}

// An absent file is the normal state of a new game. It must stay distinct from an unreadable one,
// since RecordOwner imports old values on a load error but not merely because the wrapper is
// missing.
TEST(SaveFiles, NoFileIsNoRecordAndNoError)
{
    TempFolder data;
    SaveGameRun run(data.path());
    run.Start(kIds);
    EXPECT_FALSE(run.manager->GetPersistent<PlayerInfo_Persistent>());
    EXPECT_TRUE(run.manager->errorsLoadingSaveData.empty());
    // Car 5 is configured, yet the load makes no wrapper for it without a file. Registering a
    // fresh one is left to the owner.
    EXPECT_TRUE(run.manager->persistent_CarInfo.empty());
}

// The key and the vector decide whether files already on a device can be read. A change to either
// would turn each of them into a load error, so the exact bytes are pinned here.
TEST(SaveFiles, TheDefaultCipherSettingsGiveTheBytesOfTheOlderFiles)
{
    const SaveCipherSettings& cipher = SaveCipherSettings::Build();
    EXPECT_EQ(Bytes(cipher.iv.begin(), cipher.iv.end()), (Bytes{0x3F, 0x38, 0x52, 0x3F, 0x64, 0x7E, 0x62, 0x58}));
    // AsciiBytes turns each two-byte UTF-8 character into the single byte 0x3F, so ten bytes of
    // text give the eight of a DES block. The literal is split because a hex escape takes in every
    // hex digit after it: unsplit, the 8 and the d would become part of the escapes before them.
    EXPECT_EQ(Bytes(cipher.iv.begin(), cipher.iv.end()), Encoding::AsciiBytes("\xC2\xA3" "8R\xC3\xBC" "d~bX"));
    EXPECT_EQ(Bytes(cipher.key.begin(), cipher.key.end()), Encoding::AsciiBytes("Tq9!kVr3"));

    // A file enciphered with the key and vector texts of the older settings reads back.
    PlayerInfo_DAO profile;
    profile.SetTotalHardCurrency(31);
    TempFolder data;
    ASSERT_TRUE(Files::CreateDirectory(data / "files"));
    // Enciphered from the texts rather than from the settings under test, so the two sides cannot
    // change together and still agree.
    ASSERT_TRUE(Files::WriteAllBytes(data / "files/PlayerInfo_DAO_.txt",
                                     *DesCbc::Encrypt(WriteRecord(profile), Encoding::AsciiBytes("Tq9!kVr3"),
                                                      Encoding::AsciiBytes("\xC2\xA3" "8R\xC3\xBC" "d~bX"))
                                          .value));
    SaveGameRun run(data.path());
    run.Start();
    const auto read = run.manager->GetPersistent<PlayerInfo_Persistent>();
    ASSERT_TRUE(read);
    EXPECT_EQ(read->playerInfoDAO.totalHardCurrency(), 31);
}

// The run goes through both a load of a bad file, which logs and leaves breadcrumbs, and a normal
// save, so the search covers messages from deciphering and enciphering.
TEST(SaveFiles, TheCipherKeyNeverReachesTheLogOrTheCrashReport)
{
    TempFolder data;
    ASSERT_TRUE(Files::CreateDirectory(data / "files"));
    // 24 bytes are three whole DES blocks, so the length alone does not rule the file out.
    ASSERT_TRUE(Files::WriteAllBytes(data / "files/PlayerInfo_DAO_.txt", Bytes(24, 0xAB)));
    SaveGameRun run(data.path());
    run.Start();
    run.Consent();
    RecordOwner<PlayerInfo_Persistent> profile;
    profile.record().SetTotalSoftCurrency(3);
    run.SaveNow();
    const SaveCipherSettings& cipher = SaveCipherSettings::Build();
    // The key is searched for as text, in both forms of HexEncode and in Base64, since a message
    // could carry the bytes in an encoded form.
    for (const std::string& secret : {std::string("Tq9!kVr3"), Encoding::HexEncode(cipher.key),
                                      Encoding::HexEncode(cipher.key, true), Encoding::HexEncode(cipher.iv),
                                      Encoding::Base64Encode(cipher.key)}) {
        EXPECT_EQ(run.CrashReport().find(secret), std::string::npos) << secret;
        EXPECT_FALSE(run.harness->log().Contains(secret)) << secret;
    }
}

// The temporary file cannot be written: a folder is in its way (which stops root as well), or the files folder
// is read-only (which stops everyone else).
TEST(SaveFiles, AFailedWriteLeavesTheRecordDirtyAndTheOldFileWholeAndTheNextSaveWritesIt)
{
    enum class Fault { TemporaryNameTaken, ReadOnlyFolder };
    for (Fault fault : {Fault::TemporaryNameTaken, Fault::ReadOnlyFolder}) {
        SCOPED_TRACE(fault == Fault::TemporaryNameTaken ? "temporary name taken" : "read-only folder");
        // Permission bits do not hold root back, so the write would succeed and the expectations
        // below would fail. The other fault covers that user.
        if (fault == Fault::ReadOnlyFolder && ::geteuid() == 0) continue;   // root writes into read-only folders
        TempFolder data;
        SaveGameRun run(data.path());
        run.Start();
        run.Consent();
        RecordOwner<PlayerInfo_Persistent> profile;
        profile.record().SetTotalSoftCurrency(100);
        run.SaveNow();
        const Bytes before = *Files::ReadAllBytes(run.FilePath("PlayerInfo_DAO_")).value;

        const std::string folder = run.files.filesFolder();
        const std::string temporary = folder + "/PlayerInfo_DAO_.temp_txt";
        if (fault == Fault::TemporaryNameTaken) {
            // The temporary name becomes a folder, which cannot be opened as a file for writing.
            // The child inside keeps it from being removed by a plain delete or replaced by a
            // rename.
            ASSERT_TRUE(Files::CreateDirectory(temporary + "/blocker"));
        }
        else ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
        profile.record().SetTotalSoftCurrency(200);
        run.SaveNow();
        EXPECT_TRUE(profile.record().dirty()) << "a write that failed is not forgotten";
        // The new bytes go to the temporary name first, so a failure there never touches the file
        // that holds 100.
        EXPECT_EQ(*Files::ReadAllBytes(run.FilePath("PlayerInfo_DAO_")).value, before);
        EXPECT_NE(*run.manager->currentCloudData.GetValueFromKey("PlayerInfo_DAO_"), before)
            << "the cloud blob already holds the new bytes";
        EXPECT_TRUE(run.harness->log().Contains("ZAV: DAO.SetDataToFileAndCloud  Error Saving PlayerInfo_DAO_ "));

        if (fault == Fault::TemporaryNameTaken) {
            ASSERT_TRUE(Files::DeleteDirectory(temporary));
        }
        else ASSERT_EQ(::chmod(folder.c_str(), 0755), 0);
        // No setter runs between the two saves. The flag left by the failed write is all that
        // makes this one write the 200.
        run.SaveNow();
        EXPECT_FALSE(profile.record().dirty());
        // Read straight from disk, because the record in memory would show 200 even if the file
        // did not.
        const auto read = ReadRecordFile<PlayerInfo_DAO>(run.FilePath("PlayerInfo_DAO_"));
        ASSERT_TRUE(read.value) << read.error;
        EXPECT_EQ(read.value->_totalSoftCurrency, 200);
    }
}

// The state a crash between the temporary write and the rename leaves: the old file next to a complete or a
// torn temporary file.
TEST(SaveFiles, ACrashBeforeTheRenameLeavesTheOldRecordReadable)
{
    // A complete temporary file matters as much as a torn one: it would decipher and read well,
    // but until the rename it does not count as the saved record.
    for (bool tornTemporary : {false, true}) {
        SCOPED_TRACE(tornTemporary ? "torn temporary file" : "complete temporary file");
        TempFolder data;
        {
            SaveGameRun run(data.path());
            run.Start();
            run.Consent();
            RecordOwner<PlayerInfo_Persistent> profile;
            profile.record().SetTotalSoftCurrency(1);
            run.SaveNow();
            profile.record().SetTotalSoftCurrency(2);
            // The value 2 goes only into the temporary file. The run then ends without another
            // save, so the record file still holds 1.
            Bytes next = EncipheredRecord(profile.record());
            if (tornTemporary) next.resize(next.size() / 2);
            ASSERT_TRUE(SaveFileWriter::WriteTemporary(run.files.filesFolder() + "/PlayerInfo_DAO_.temp_txt", next));
        }
        SaveGameRun run(data.path());
        run.Start();
        run.Consent();
        RecordOwner<PlayerInfo_Persistent> profile;
        // False means that the old-version store did not ask for an import and the load reported
        // no error for this record.
        EXPECT_FALSE(profile.imported) << "the old record read";
        // 1 and not 2: the load goes by the record file's name and takes nothing from the
        // temporary one.
        EXPECT_EQ(profile.record().totalSoftCurrency(), 1);
        profile.record().SetTotalSoftCurrency(3);
        run.SaveNow();
        EXPECT_EQ(ReadRecordFile<PlayerInfo_DAO>(run.FilePath("PlayerInfo_DAO_")).value->_totalSoftCurrency, 3)
            << "the leftover temporary file does not disturb the next write";
        EXPECT_FALSE(Files::Exists(run.files.filesFolder() + "/PlayerInfo_DAO_.temp_txt"));
    }
}

// The rewrite goes by the registered wrappers and looks up each one's entry, not the other way
// round. The cases are a wrapper with an entry, a wrapper without one, and entries without a
// wrapper.
TEST(SaveFiles, TheCloudRewriteReplacesFilesWholeAndOnlyForRegisteredRecordsWithAnEntry)
{
    TempFolder data;
    SaveGameRun run(data.path());
    run.Start();
    run.Consent();
    RecordOwner<PlayerInfo_Persistent> profile;
    RecordOwner<FTUE_Persistent> tutorial;
    profile.record().SetTotalSoftCurrency(1);
    tutorial.record().SetFtueStarted(true);
    run.SaveNow();
    const Bytes tutorialBefore = *Files::ReadAllBytes(run.FilePath("DAO_FTUE_")).value;

    PlayerInfo_DAO cloudProfile;
    cloudProfile.SetTotalSoftCurrency(999);
    CloudCustomData cloud;
    cloud.AddValue("PlayerInfo_DAO_", EncipheredRecord(cloudProfile));
    cloud.AddValue("CarInfo_DAO_car_009", EncipheredRecord(CarInfo_DAO(CarID::car_009)));
    cloud.AddValue("../../escape", Bytes{1, 2, 3});
    // This replaces the blob that the save filled, including its tutorial entry, so the tutorial
    // now has a wrapper but no cloud data.
    run.manager->currentCloudData = cloud;
    // The local change makes the profile dirty just before the rewrite. If the flag outlived it,
    // the next save would write over the bytes taken from the cloud.
    profile.record().SetTotalSoftCurrency(5);
    bool calledBack = false;
    run.manager->SaveGameToFileFromCloud([&] { calledBack = true; });

    // No frame is run after the call, so the rewrite has to finish and call back before it
    // returns.
    EXPECT_TRUE(calledBack);
    EXPECT_EQ(*Files::ReadAllBytes(run.FilePath("PlayerInfo_DAO_")).value, *cloud.GetValueFromKey("PlayerInfo_DAO_"));
    EXPECT_FALSE(profile.record().dirty());
    EXPECT_EQ(*Files::ReadAllBytes(run.FilePath("DAO_FTUE_")).value, tutorialBefore) << "no entry: untouched";
    EXPECT_FALSE(Files::Exists(run.FilePath("CarInfo_DAO_car_009"))) << "no wrapper on this device: no file";
    // The two files are the profile and the tutorial.
    EXPECT_EQ(Files::ListFiles(run.files.filesFolder()).value.size(), 2u) << "no temporary file is left";
    EXPECT_FALSE(Files::Exists(data / "escape.txt")) << "cloud keys never choose a path";
}
