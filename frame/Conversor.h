// Unit conversions, the player's metric or imperial choice applied to distances and speeds with their labels,
// and the number, currency and timer texts every screen shows. Texts use "en-US" without user overrides, so
// amounts read "1,234,567" on every device.
//
// Some factors are the game's own and stay as they are, because screens and tuning were made against them:
// km/h to m/s is x 0.28 (not 1/3.6), seconds to hours x 0.000277778, seconds to minutes x 0.0166667.
#pragma once

#include <functional>
#include <string>

#include "frame/UnitSystem.h"
#include "platform/culture.h"

namespace DAREdovu::Utils {

using ::UnitSystem;

class Conversor {
public:
    static inline const std::string KEY_EUR_SYMBOL = "€";
    static inline const std::string KEY_USD_SYMBOL = "$";
    static inline const std::string KEY_EUR_ISO = "EUR";
    static inline const std::string KEY_USD_ISO = "USD";

    static const CultureInfo& ci();

    static float FromMSToKmH(float ms) { return ms * 3.6f; }
    static float FromMSToMPH(float ms) { return ms * 2.23694f; }
    static float FromKMHToMs(float kmh) { return kmh * 0.28f; }
    static float FromMToKm(float m) { return m * 0.001f; }
    static float FromMetersToMiles(float meters) { return meters * 0.000621371f; }
    static float FromMetersToFeet(float meters) { return meters * 3.28084f; }
    static int FromHoursToSeg(int h) { return h * 3600; }
    static int FromHoursToMin(int h) { return h * 60; }
    static float FromSegToHours(float seg) { return seg * 0.000277778f; }
    static float FromSegToMins(float seg) { return seg * 0.0166667f; }
    static float FromMsToSeg(int ms) { return static_cast<float>(ms) * 0.001f; }
    static float FromMinutesToSeconds(float minutes) { return minutes * 60.0f; }
    static float FromMinutesToHours(float minutes) { return minutes / 60.0f; }
    static float CalculatePercent(float percent, float value) { return percent * 0.01f * value; }
    static float FromSecondsToMinutes(float seconds) { return seconds / 60.0f; }

    // Metres (or m/s with isSpeed) in the player's unit: km or mi, km/h or mph; forceKmh gives x 0.001
    // whatever the system and isSpeed.
    static float FromMettersTotUnit(float distance, bool isSpeed = false, bool forceKmh = false);
    static float FromMettersToSubUnit(float distance);   // metres or feet
    static std::string GetDistanceUnitBySystem();        // "KM" / "MI"
    static std::string GetSpeedUnitBySystem();           // "KM/H" / "MPH"
    static std::string GetDistanceSubUnitBySystem();     // "m" / "ft"

    static std::string GetNumericFormat(int num);        // "N0": 1234567 gives "1,234,567"
    static std::string GetCurrencyCodeFormat(const std::string& currencyCode);

    // Seconds, first rounded to the nearest millisecond; "part" is that component of the span (hours 0-23
    // without whole days, minutes and seconds 0-59, milliseconds 0-999).
    static std::string GetTimerHourMinutesFormat(float seconds);                 // "01:05"
    static std::string GetTimerHourMinutesSecondsFormat(float seconds);          // "01:05:09"
    static std::string GetTimerHourMinutesSecondsFormatVariant(float seconds);   // "01h 05m 09s"
    static std::string GetTimerMinutesSecondsFormat(float seconds);              // "05:09"
    static std::string GetTimerMinutesSecondsMilisecondsFormat(float seconds);   // 75.25 gives "1:15:250"
    // The total seconds rounded to a whole number, then the tenths, which are not rounded: 5.7 gives "06:7".
    static std::string GetTimerSecondsMilisecondsFormat(float seconds);

    // The text before its first number character; the whole text when it has none ("car12" gives "car").
    static std::string SplitNumbersFromString(const std::string& name);
    static float SmoothStep(float start, float end, float t);

    // The player's unit choice, asked at every conversion; set by the player data once it runs. Until then
    // the game counts in metric.
    static inline std::function<UnitSystem()> playerUnitSystem;

private:
    static UnitSystem CurrentSystem() { return playerUnitSystem ? playerUnitSystem() : UnitSystem::Metric; }
};

}  // namespace DAREdovu::Utils
