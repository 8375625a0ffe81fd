/*
 * Converts units and formats numbers and timers for display. Unit methods ask CurrentSystem on
 * each call, so values and labels follow a changed player setting at the next call. Timer methods
 * first pass through SpanOf and then format parts of the resulting span with the shared culture
 * from ci.
 */
#include "frame/Conversor.h"

#include <algorithm>
#include <cmath>

#include "platform/datetime.h"

namespace DAREdovu::Utils {
namespace {
// Rounds half away from zero to whole milliseconds, as the timer texts have always done.
TimeSpan SpanOf(float seconds)
{
    // Rounding absorbs float error: 5.7f is slightly below 5.7, and cutting it to whole
    // milliseconds would give 5699 and show the tenths as 6 instead of 7. Negative values mirror
    // this, so -2.5 ms becomes -3.
    const double milliseconds = static_cast<double>(seconds) * 1000.0;
    return TimeSpan::FromMilliseconds(milliseconds >= 0.0 ? std::floor(milliseconds + 0.5)
                                                          : std::ceil(milliseconds - 0.5));
}
}  // namespace

const CultureInfo& Conversor::ci()
{
    // Loaded once, on first use; if en-US cannot be loaded, the invariant culture takes its place
    // for the whole run.
    static const CultureInfo culture = [] {
        CultureLoad load = CultureInfo::FromName("en-US");
        return load.value ? *load.value : CultureInfo::Invariant();
    }();
    return culture;
}

float Conversor::FromMettersTotUnit(float distance, bool isSpeed, bool forceKmh)
{
    if (forceKmh) return distance * 0.001f;
    const bool metric = CurrentSystem() == UnitSystem::Metric;
    if (isSpeed) return metric ? FromMSToKmH(distance) : FromMSToMPH(distance);
    return metric ? FromMToKm(distance) : FromMetersToMiles(distance);
}

float Conversor::FromMettersToSubUnit(float distance)
{
    return CurrentSystem() == UnitSystem::Metric ? distance : FromMetersToFeet(distance);
}

std::string Conversor::GetDistanceUnitBySystem()
{
    return CurrentSystem() == UnitSystem::Metric ? "KM" : "MI";
}

std::string Conversor::GetSpeedUnitBySystem()
{
    return CurrentSystem() == UnitSystem::Metric ? "KM/H" : "MPH";
}

std::string Conversor::GetDistanceSubUnitBySystem()
{
    return CurrentSystem() == UnitSystem::Metric ? "m" : "ft";
}

std::string Conversor::GetNumericFormat(int num)
{
    return ci().Format(num, "N0");
}

std::string Conversor::GetCurrencyCodeFormat(const std::string& currencyCode)
{
    if (currencyCode == KEY_EUR_ISO) return KEY_EUR_SYMBOL;
    if (currencyCode == KEY_USD_ISO) return KEY_USD_SYMBOL;
    // Other codes are shown as they are, so "GBP" stays "GBP".
    return currencyCode;
}

std::string Conversor::GetTimerHourMinutesFormat(float seconds)
{
    const TimeSpan span = SpanOf(seconds);
    // Leftover seconds are cut, not rounded: 3659 s reads "01:00". Whole days drop out too, so 25
    // hours also read "01:00".
    return FormatComposite(ci(), "{0:00}:{1:00}", span.Hours(), span.Minutes());
}

std::string Conversor::GetTimerHourMinutesSecondsFormat(float seconds)
{
    const TimeSpan span = SpanOf(seconds);
    return FormatComposite(ci(), "{0:00}:{1:00}:{2:00}", span.Hours(), span.Minutes(), span.Seconds());
}

std::string Conversor::GetTimerHourMinutesSecondsFormatVariant(float seconds)
{
    const TimeSpan span = SpanOf(seconds);
    return FormatComposite(ci(), "{0:00}h {1:00}m {2:00}s", span.Hours(), span.Minutes(), span.Seconds());
}

std::string Conversor::GetTimerMinutesSecondsFormat(float seconds)
{
    const TimeSpan span = SpanOf(seconds);
    // Hours are dropped, so 3665 s reads "01:05"; use an hour format for spans that can reach an
    // hour.
    return FormatComposite(ci(), "{0:00}:{1:00}", span.Minutes(), span.Seconds());
}

std::string Conversor::GetTimerMinutesSecondsMilisecondsFormat(float seconds)
{
    const TimeSpan span = SpanOf(seconds);
    return FormatComposite(ci(), "{0:0}:{1:00}:{2:000}", span.Minutes(), span.Seconds(), span.Milliseconds());
}

std::string Conversor::GetTimerSecondsMilisecondsFormat(float seconds)
{
    const TimeSpan span = SpanOf(seconds);
    // TotalSeconds does not wrap at a minute: 75.25 s reads "75:2", from 75 seconds and 250 / 100
    // = 2 tenths by integer division.
    return FormatComposite(ci(), "{0:00}:{1:0}", span.TotalSeconds(), span.Milliseconds() / 100);
}

std::string Conversor::SplitNumbersFromString(const std::string& name)
{
    const std::size_t first = FindFirstNumberCharacter(name);
    // A name that begins with a number character gives an empty text.
    return first == std::string::npos ? name : name.substr(0, first);
}

float Conversor::SmoothStep(float start, float end, float t)
{
    const float x = std::clamp(t, 0.0f, 1.0f);
    // Eases in and out with zero slope at both ends. From 0 to 10 at t = 0.25, the weight is
    // 0.1875 - 0.03125 = 0.15625, giving 1.5625. The clamp above makes t outside 0 to 1 return
    // start or end.
    return start + (end - start) * (3.0f * x * x - 2.0f * x * x * x);
}

}  // namespace DAREdovu::Utils
