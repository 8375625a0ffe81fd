// Save files and cloud entries come from other devices: forged bytes inside a correctly enciphered file are
// refused by the schema-bound reader before anything large is allocated, and take the load-error path; so do
// files past the size limit and whatever else stands at a record's name.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "RecordOwner.h"
#include "SaveGameRun.h"
#include "platform/support/allocation_probe.h"
#include "platform/support/temp_folder.h"
#include "playerdata/CarInfo_Persistent.h"
#include "playerdata/PlayerInfo_Persistent.h"

namespace {
constexpr std::size_t kSmallAllocation = 64 * 1024;

Bytes ValidCarRecord()
{
    CarInfo_DAO car(CarID::car_005);
    car.SetSkinID("skin_gold");
    car.SetPurchasedSkins({"skin_gold", "skin_red"});
    return WriteRecord(car);
}

// Where a field's value starts: just past its name and kind byte.
std::size_t ValueOf(const Bytes& bytes, std::string_view field)
{
    const std::size_t at = AsText(bytes).find(field);
    EXPECT_NE(at, std::string_view::npos) << field;
    return at + field.size() + 1;
}

Bytes WithU32(Bytes bytes, std::size_t at, std::uint32_t value)
{
    for (std::size_t i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
    return bytes;
}

Bytes Renamed(Bytes bytes, std::string_view from, std::string_view to)
{
    const std::size_t at = AsText(bytes).find(from);
    EXPECT_NE(at, std::string_view::npos);
    std::copy(to.begin(), to.end(), bytes.begin() + static_cast<long>(at));
    return bytes;
}
}  // namespace

TEST(HostileSaveFiles, ForgedRecordsAreLoadErrorsWithoutALargeAllocation)
{
    const Bytes valid = ValidCarRecord();
    Bytes trailing = valid;
    trailing.push_back(0);
    struct Case { const char* name; Bytes plain; bool reads; };
    const Case cases[] = {
        {"a wrong type tag", Renamed(valid, "CarInfo_DAO", "CarInfo_DAX"), false},
        {"a length past the end", WithU32(valid, ValueOf(valid, "_skinID"), 0x7FFFFFFF), false},
        {"a count of 2^31", WithU32(valid, ValueOf(valid, "_purchasedSkins"), 0x80000000u), false},
        {"trailing bytes", trailing, false},
        {"a valid file", valid, true},
    };
    const SaveCipherSettings& cipher = SaveCipherSettings::Build();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder data;
        ASSERT_TRUE(Files::CreateDirectory(data / "files"));
        ASSERT_TRUE(Files::WriteAllBytes(data / "files/CarInfo_DAO_car_005.txt",
                                         *DesCbc::Encrypt(c.plain, cipher.key, cipher.iv).value));
        SaveGameRun run(data.path());
        std::size_t largest = 0;
        {
            AllocationProbe probe;
            run.Start(SavedRecordIds{{5}, {}, {}});
            largest = probe.largest();
        }
        EXPECT_LT(largest, kSmallAllocation);
        const auto car = run.manager->GetPersistentByID<CarInfo_Persistent>(5);
        EXPECT_EQ(static_cast<bool>(car), c.reads);
        EXPECT_EQ(run.manager->IsErrorOnLoading<CarInfo_DAO>("car_005"), !c.reads);
        if (car) {
            EXPECT_EQ(car->carInfoDAO.skinID(), "skin_gold");
        }
    }
}

// Before any byte is read, what stands at a record's name is checked: a file past the size limit, or a folder,
// FIFO or device, is a load error (not "no record", which left every later save of it failing), and it is moved
// aside so that the owner's fresh record can be saved.
TEST(HostileSaveFiles, ALargeFileOrANonFileAtARecordsNameIsALoadErrorAndTheNextSaveWritesTheRecord)
{
    struct Case { const char* name; std::function<void(const std::string&)> make; };
    const auto sparse = [](std::int64_t size) {
        return [size](const std::string& path) {
            ASSERT_TRUE(Files::WriteAllText(path, ""));
            ASSERT_EQ(::truncate(path.c_str(), size), 0);
        };
    };
    const Case cases[] = {
        {"1 GiB", sparse(std::int64_t{1} << 30)},
        {"one block past the limit", sparse(static_cast<std::int64_t>(kRecordMaxBytes) + 8)},
        {"a folder", [](const std::string& path) { ASSERT_TRUE(Files::CreateDirectory(path + "/inside")); }},
        {"a FIFO", [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }},
        {"a device", [](const std::string& path) { ASSERT_EQ(::symlink("/dev/zero", path.c_str()), 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder data;
        ASSERT_TRUE(Files::CreateDirectory(data / "files"));
        const std::string file = data / "files/PlayerInfo_DAO_.txt";
        c.make(file);
        SaveGameRun run(data.path());
        std::size_t largest = 0;
        {
            AllocationProbe probe;
            run.Start();
            largest = probe.largest();
        }
        EXPECT_LT(largest, kSmallAllocation);
        EXPECT_TRUE(run.manager->IsErrorOnLoading<PlayerInfo_DAO>(""));
        EXPECT_TRUE(run.harness->log().Contains("The saved record PlayerInfo_DAO_ cannot be loaded: "));
        EXPECT_EQ(Files::KindOf(file), PathKind::None) << "moved aside";

        run.Consent();
        RecordOwner<PlayerInfo_Persistent> profile;
        profile.record().SetTotalSoftCurrency(12);
        run.SaveNow();
        const auto saved = ReadRecordFile<PlayerInfo_DAO>(file);
        ASSERT_TRUE(saved.value) << saved.error;
        EXPECT_EQ(saved.value->_totalSoftCurrency, 12);
    }
}

TEST(HostileSaveFiles, DamageAtEveryStartKeepsOnlyTheNewestThreeCopies)
{
    TempFolder data;
    ASSERT_TRUE(Files::CreateDirectory(data / "files"));
    for (int start = 1; start <= 5; ++start) {
        ASSERT_TRUE(Files::WriteAllText(data / "files/PlayerInfo_DAO_.txt", "damaged " + std::to_string(start)));
        SaveGameRun run(data.path());
        run.Start();
        ASSERT_TRUE(run.manager->IsErrorOnLoading<PlayerInfo_DAO>(""));
    }
    const std::vector<std::string> copies = Files::ListFiles(data / "files").value;
    ASSERT_EQ(copies.size(), Files::kCorruptCopiesKept);
    std::vector<std::string> contents;
    for (const std::string& copy : copies) contents.push_back(*Files::ReadAllText(copy).value);
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"damaged 3", "damaged 4", "damaged 5"}));
}

// A file past the limit would be refused at the next start, so such a record is not written at all: the file
// of its last save stays, and the record stays dirty for a later save that fits.
TEST(HostileSaveFiles, ARecordPastTheSizeLimitKeepsItsPreviousFile)
{
    TempFolder data;
    SaveGameRun run(data.path());
    run.Start(SavedRecordIds{{5}, {}, {}});
    run.Consent();
    RecordOwner<CarInfo_Persistent> car({}, 5);
    car.record().SetSkinID("skin_gold");
    run.SaveNow();
    const std::string file = run.FilePath("CarInfo_DAO_car_005");
    const Bytes before = *Files::ReadAllBytes(file).value;

    car.record().SetPurchasedSkins(std::vector<std::string>(2, std::string(kRecordMaxBytes / 2, 's')));
    run.SaveNow();
    EXPECT_EQ(*Files::ReadAllBytes(file).value, before);
    EXPECT_TRUE(car.record().dirty());
    EXPECT_TRUE(run.harness->log().Contains("more than the limit of " + std::to_string(kRecordMaxBytes)));

    car.record().SetPurchasedSkins({"skin_gold"});
    run.SaveNow();
    const auto saved = ReadRecordFile<CarInfo_DAO>(file);
    ASSERT_TRUE(saved.value) << saved.error;
    EXPECT_EQ(saved.value->purchasedSkins(), std::vector<std::string>{"skin_gold"});
}
