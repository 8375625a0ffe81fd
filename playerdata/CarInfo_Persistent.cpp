#include "playerdata/CarInfo_Persistent.h"

#include "playerdata/ManagerCarInfo.h"
#include "playerdata/ZAV_ObscuredPrefs.h"

// The body colour's entry needs the catalogue's default paint of the car and comes with the catalogue.
void CarInfo_Persistent::SetPlayerPref()
{
    const std::string n = std::to_string(ManagerCarInfo::CarId_RMK_to_Original_Int(carInfoDAO.carID));
    if (carInfoDAO.owned()) ZAV_ObscuredPrefs::SetInt("keyCar" + n + "keyCarBought", 1, true);
    if (carInfoDAO.metersDrivenWithThisCar() > 0)
        ZAV_ObscuredPrefs::SetInt(n + "keyDistanceDroveByCar", static_cast<int>(carInfoDAO.metersDrivenWithThisCar()),
                                  true);
    const std::pair<const char*, const std::string&> inventories[] = {
        {"purchasedFullBodyPaints_JSON", carInfoDAO.purchasedFullBodyPaints_JSON()},
        {"purchasedWheels_JSON", carInfoDAO.purchasedWheels_JSON()},
        {"purchasedWheelPaints_json", carInfoDAO.purchasedWheelPaints_json()},
        {"purchasedCalipers_json", carInfoDAO.purchasedCalipers_json()},
        {"purchasedGlassWindowTints_json", carInfoDAO.purchasedGlassWindowTints_json()},
        {"purchasedTireSmokes_json", carInfoDAO.purchasedTireSmokes_json()},
        {"purchasedNeons_json", carInfoDAO.purchasedNeons_json()},
    };
    for (const auto& [key, json] : inventories) {
        if (!json.empty()) ZAV_ObscuredPrefs::SetString(key + n, json, true);
    }
}
