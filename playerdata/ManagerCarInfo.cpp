#include "playerdata/ManagerCarInfo.h"

#include <utility>

namespace {
constexpr std::pair<CarID, int> kCarID_conversion[] = {
    {CarID::car_000, 0},   {CarID::car_001, 1},   {CarID::car_002, 7},   {CarID::car_003, 2},
    {CarID::car_004, 9},   {CarID::car_005, 18},  {CarID::car_006, 25},  {CarID::car_007, 14},
    {CarID::car_008, 46},  {CarID::car_009, 24},  {CarID::car_010, 3},   {CarID::car_011, 16},
    {CarID::car_012, 47},  {CarID::car_013, 111}, {CarID::car_014, 19},  {CarID::car_015, 38},
    {CarID::car_016, 42},  {CarID::car_017, 23},  {CarID::car_018, 13},  {CarID::car_019, 48},
    {CarID::car_020, 10},  {CarID::car_021, 12},  {CarID::car_022, 11},  {CarID::car_023, 45},
    {CarID::car_024, 5},   {CarID::car_025, 6},   {CarID::car_026, 15},  {CarID::car_027, 995},
    {CarID::car_028, 996}, {CarID::car_029, 997}, {CarID::car_030, 998}, {CarID::car_031, 994},
    {CarID::car_extra, 999}, {CarID::none, -1},
};
}  // namespace

int ManagerCarInfo::CarId_RMK_to_Original_Int(CarID carID)
{
    for (const auto& [car, original] : kCarID_conversion) {
        if (car == carID) return original;
    }
    return -1;
}
