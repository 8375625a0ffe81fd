/*
 * Copies a car's saved record into the obscured preferences, under keys that carry the car's
 * number. Ownership, distance, body colour and the purchase lists are each written only when there
 * is something to store. A key written earlier is therefore left as it stands, not cleared.
 */
#include "playerdata/CarInfo_Persistent.h"

#include <charconv>

#include "playerdata/CarInfo.h"
#include "playerdata/ManagerCarInfo.h"
#include "playerdata/ZAV_ObscuredPrefs.h"

namespace {
// std::to_chars ignores the locale, so the decimal mark is a point in every language, and its
// shortest form reads back to the same float: 0.5f gives "0.5".
std::string FloatText(float value)
{
    char text[32];
    const auto [end, error] = std::to_chars(text, text + sizeof text, value);
    return error == std::errc{} ? std::string(text, end) : std::string("0");
}

// The body colour is mirrored only when it differs from the catalogue's factory paint of the car.
void MirrorBodyColor(const CarInfo_DAO& record, const std::string& n)
{
    const ManagerCarInfo* catalogue = ManagerCarInfo::instance();
    const CarInfo* car = catalogue ? catalogue->GetCarInfoByCarID(record.carID) : nullptr;
    // Without the catalogue entry there is no factory paint to compare with, so no colour is
    // written.
    if (!car) return;
    const Color color = record.carBodyColor();
    const Color& factory = car->defaultCarPaintColor;
    const float dr = color.r - factory.r, dg = color.g - factory.g, db = color.b - factory.b, da = color.a - factory.a;
    // The squared distance over four channels is compared, so 1e-10 means a distance of 0.00001.
    // Rounding noise stays below it, while a single channel off by 1/255 gives about 0.000015
    // squared and counts as a repaint.
    if (dr * dr + dg * dg + db * db + da * da < 1e-10f) return;
    ZAV_ObscuredPrefs::SetString("Car" + n + "Color",
                                 FloatText(color.r) + ";" + FloatText(color.g) + ";" + FloatText(color.b) + ";" +
                                     FloatText(color.a),
                                 true);
}
}  // namespace

void CarInfo_Persistent::SetPlayerPref()
{
    const std::string n = std::to_string(ManagerCarInfo::CarId_RMK_to_Original_Int(carInfoDAO.carID));
    if (carInfoDAO.owned()) ZAV_ObscuredPrefs::SetInt("keyCar" + n + "keyCarBought", 1, true);
    if (carInfoDAO.metersDrivenWithThisCar() > 0)
        ZAV_ObscuredPrefs::SetInt(n + "keyDistanceDroveByCar", static_cast<int>(carInfoDAO.metersDrivenWithThisCar()),
                                  true);
    MirrorBodyColor(carInfoDAO, n);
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
        // Here the number follows the key, as in "purchasedWheels_JSON5", while the distance key
        // has it in front.
        if (!json.empty()) ZAV_ObscuredPrefs::SetString(key + n, json, true);
    }
}
