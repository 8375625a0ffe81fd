/*
 * Clamps the rate of a mean frame time to 0..99, so that it can directly index the shared table of
 * two-character labels, built once on first use.
 */
#include "reporting/devtools/TwoDigitRates.h"

#include <algorithm>

#include "world/quality/PerformanceManager.h"

const TwoDigitStrings& TwoDigitStringTable()
{
    static const TwoDigitStrings table = [] {
        TwoDigitStrings strings;
        for (int i = 0; i < 100; ++i) strings[i] = std::string{static_cast<char>('0' + i / 10), static_cast<char>('0' + i % 10)};
        return strings;
    }();
    return table;
}

int TwoDigitRate(float averageSeconds)
{
    return std::clamp(PerformanceManager::FramesPerSecond(averageSeconds), 0, 99);
}
