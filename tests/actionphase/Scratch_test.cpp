/*
 * Reads the player record and one car record from the folder named by SCRATCH_DIR and prints a few
 * of their values. SCRATCH_CAR picks the car, and without SCRATCH_DIR the test is skipped.
 */
#include <gtest/gtest.h>
#include <cstdlib>
#include <cstdio>
#include "playerdata/SaveGameRun.h"
#include "playerdata/PlayerInfo_DAO.h"
#include "playerdata/CarInfo_DAO.h"
TEST(Scratch, Read)
{
    const char* dir = std::getenv("SCRATCH_DIR");
    if (!dir) GTEST_SKIP();
    auto p = ReadRecordFile<PlayerInfo_DAO>(std::string(dir) + "/files/PlayerInfo_DAO_.txt");
    ASSERT_TRUE(p.value);
    std::printf("player %f selected %d\n", p.value->totalMetersDriven(), static_cast<int>(p.value->selectedCar()));
    auto c = ReadRecordFile<CarInfo_DAO>(std::string(dir) + "/files/CarInfo_DAO_car_" + std::getenv("SCRATCH_CAR") + ".txt");
    ASSERT_TRUE(c.value);
    std::printf("car %f\n", c.value->metersDrivenWithThisCar());
}
