// A process that is killed while it saves leaves every record file readable as either the record it held
// before or the one being written, never a torn one and never none. A child process saves in a loop, and the
// test kills it with SIGKILL at random moments after the loop starts (the child says so through a pipe, so a
// slow start, as under the sanitizers, never uses up the delay before the first save).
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
[[noreturn]] void SaveForever(const std::string& dataDir, int readyFd)
{
    SaveGameRun run(dataDir);
    run.Start(kIds);
    run.Consent();
    RecordOwner<PlayerInfo_Persistent> profile;
    RecordOwner<FTUE_Persistent> tutorial;
    RecordOwner<CarInfo_Persistent> car({}, 5);
    const char ready = 1;
    if (::write(readyFd, &ready, 1) != 1) ::_exit(1);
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

// The generation each record file holds; 0 until the file was first written.
struct Generations {
    int profile = 0;
    int tutorial = 0;
    int car = 0;
};

// Reads every record file written so far: each must read whole and agree with itself, and a file that was
// there after an earlier kill must still be there.
template <SavedRecord T>
int ReadGeneration(const std::string& path, int before, int (*generationOf)(const T&))
{
    if (before == 0 && !Files::Exists(path)) return 0;   // not written yet: the child died before its first save
    const RecordRead<T> read = ReadRecordFile<T>(path);
    EXPECT_TRUE(read.value) << path << ": " << read.error;
    return read.value ? generationOf(*read.value) : before;
}

Generations ReadAll(const std::string& files, const Generations& before)
{
    Generations seen;
    seen.profile = ReadGeneration<PlayerInfo_DAO>(files + "/PlayerInfo_DAO_.txt", before.profile,
                                                  [](const PlayerInfo_DAO& r) {
                                                      EXPECT_EQ(r._totalSoftCurrency, r._totalHardCurrency);
                                                      return r._totalHardCurrency;
                                                  });
    seen.tutorial = ReadGeneration<DAO_FTUE>(files + "/DAO_FTUE_.txt", before.tutorial,
                                             [](const DAO_FTUE& r) { return r._discoveredZonesMask; });
    seen.car = ReadGeneration<CarInfo_DAO>(files + "/CarInfo_DAO_car_005.txt", before.car, [](const CarInfo_DAO& r) {
        const int generation = static_cast<int>(r.metersDrivenWithThisCar());
        EXPECT_EQ(r._skinID, "skin_" + std::to_string(generation));
        return generation;
    });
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
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) SaveForever(data.path(), ready[1]);
        ::close(ready[1]);
        char byte = 0;
        const bool started = ::read(ready[0], &byte, 1) == 1;
        ::close(ready[0]);
        // A real process: only a real wait lets it run into the middle of a save.
        if (started) std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child saves until it is killed";
        SCOPED_TRACE("kill " + std::to_string(kill));
        const Generations now = ReadAll(files, last);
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
