// Save files and cloud entries come from other devices: forged bytes inside a correctly enciphered file are
// refused by the schema-bound reader before anything large is allocated, and take the load-error path.
#include <gtest/gtest.h>

#include "SaveGameRun.h"
#include "platform/support/allocation_probe.h"
#include "platform/support/temp_folder.h"
#include "playerdata/CarInfo_Persistent.h"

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
