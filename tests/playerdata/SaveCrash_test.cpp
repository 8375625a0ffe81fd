// A process that is killed while it saves leaves every record file readable as either the record it held
// before or the one being written, never a torn one and never none. A child process saves in a loop, and the
// test kills it with SIGKILL at random moments.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "RecordOwner.h"
#include "SaveGameRun.h"
#include "platform/support/temp_folder.h"
#include "platform/xml.h"
#include "playerdata/CarInfo_Persistent.h"
#include "playerdata/FTUE_Persistent.h"
#include "playerdata/PlayerInfo_Persistent.h"

namespace {
const SavedRecordIds kIds{{5}, {}, {}};

// Every record carries the generation of the save that wrote it, in more than one field.
[[noreturn]] void SaveForever(const std::string& dataDir)
{
    SaveGameRun run(dataDir);
    run.Start(kIds);
    run.Consent();
    RecordOwner<PlayerInfo_Persistent> profile;
    RecordOwner<FTUE_Persistent> tutorial;
    RecordOwner<CarInfo_Persistent> car({}, 5);
    for (int generation = profile.record().totalHardCurrency() + 1;; ++generation) {
        profile.record().SetTotalHardCurrency(generation);
        profile.record().SetTotalSoftCurrency(generation);
        tutorial.record().SetDiscoveredZonesMask(generation);
        tutorial.record().SetMissionState("m" + std::to_string(generation % 7), MissionState::State::Complete);
        car.record().SetMetersDrivenWithThisCar(static_cast<float>(generation));
        car.record().SetSkinID("skin_" + std::to_string(generation));
        run.manager->SaveGameIngame(false);
    }
}

struct Generations {
    int profile = 0;
    int tutorial = 0;
    int car = 0;
};

// Reads every record file; each must read whole and agree with itself.
Generations ReadAll(const std::string& files)
{
    Generations seen;
    const auto profile = ReadRecordFile<PlayerInfo_DAO>(files + "/PlayerInfo_DAO_.txt");
    EXPECT_TRUE(profile.value) << profile.error;
    if (profile.value) {
        seen.profile = profile.value->_totalHardCurrency;
        EXPECT_EQ(profile.value->_totalSoftCurrency, seen.profile);
    }
    const auto tutorial = ReadRecordFile<DAO_FTUE>(files + "/DAO_FTUE_.txt");
    EXPECT_TRUE(tutorial.value) << tutorial.error;
    if (tutorial.value) seen.tutorial = tutorial.value->_discoveredZonesMask;
    const auto car = ReadRecordFile<CarInfo_DAO>(files + "/CarInfo_DAO_car_005.txt");
    EXPECT_TRUE(car.value) << car.error;
    if (car.value) {
        seen.car = static_cast<int>(car.value->metersDrivenWithThisCar());
        EXPECT_EQ(car.value->_skinID, "skin_" + std::to_string(seen.car));
    }
    return seen;
}
}  // namespace

TEST(SaveCrash, EveryRecordFileReadsAsTheOldOrTheNewRecordAfterEveryKill)
{
    TempFolder data;
    const std::string files = data / "files";
    const std::string store = data / "shared_prefs/com.zav.racing.xml";
    std::mt19937 random(20240611u);
    std::uniform_int_distribution<int> delayMicroseconds(500, 6000);
    Generations last;
    int killsDuringAReplace = 0;
    constexpr int kKills = 300;
    for (int kill = 0; kill < kKills; ++kill) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) SaveForever(data.path());
        // A real process: only a real wait lets it run into the middle of a save.
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child saves until it is killed";
        if (!Files::Exists(files + "/PlayerInfo_DAO_.txt")) continue;   // killed before its first save

        SCOPED_TRACE("kill " + std::to_string(kill));
        const Generations now = ReadAll(files);
        EXPECT_GE(now.profile, last.profile) << "a file never goes back to an older record";
        EXPECT_GE(now.tutorial, last.tutorial);
        EXPECT_GE(now.car, last.car);
        last = now;
        if (Files::Exists(store)) {
            EXPECT_TRUE(ParseXml(*Files::ReadAllText(store).value).root) << "the old-version store reads too";
        }
        for (const std::string& path : Files::ListFiles(files).value)
            killsDuringAReplace += path.ends_with(".temp_txt") ? 1 : 0;
        if (::testing::Test::HasFailure()) break;
    }
    EXPECT_GT(last.profile, 0) << "the children saved";
    RecordProperty("kills_with_a_temporary_file_left", killsDuringAReplace);
}
