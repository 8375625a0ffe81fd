/*
 * Turns raw challenge results into the strings shown on screen, with a placeholder for a result
 * that does not exist yet.
 */
#include "actionphase/hud/ChallengeTexts.h"

#include <cmath>
#include <cstdio>

#include "frame/Conversor.h"
#include "frame/LocalizationManager.h"

using DAREdovu::Utils::Conversor;

namespace ChallengeTexts {

std::string Localized(const std::string& key) { return LocalizationManager::TextOf(key); }

std::string Speed(float metresPerSecond)
{
    // Rounded down after the unit conversion: 99.9 in the player's unit shows as 99, never as a
    // speed that was not reached.
    const int whole = static_cast<int>(std::floor(Conversor::FromMettersTotUnit(metresPerSecond, true, false)));
    return std::to_string(whole) + Conversor::GetSpeedUnitBySystem();
}

std::string Time(float seconds)
{
    return Conversor::GetTimerMinutesSecondsMilisecondsFormat(seconds);
}

std::string Count(float value)
{
    // With the default rounding mode 2.5 gives 2 and 3.5 gives 4.
    return std::to_string(static_cast<long long>(std::nearbyint(value)));
}

std::string Record(ChallengeType type, float score, bool completed, int minCrashables)
{
    switch (type) {
    // A negative score counts as none: with minCrashables 10, a score of -1 gives "0/10" and 7
    // gives "7/10".
    case ChallengeType::destruction: return (score < 0.0f ? "0" : Count(score)) + "/" + std::to_string(minCrashables);
    case ChallengeType::radar: return Speed(completed ? score : 0.0f);
    case ChallengeType::trial: return completed ? Time(score) : "--:--:--";
    case ChallengeType::none: break;
    }
    if (!completed) return "---";
    char figures[32];
    // %g drops trailing zeros, so 12.5 stays "12.5" and 12.0 becomes "12".
    std::snprintf(figures, sizeof figures, "%g", static_cast<double>(score));
    return figures;
}

std::string RecordTitleKey(ChallengeType type)
{
    switch (type) {
    case ChallengeType::destruction: return "str_challenge_best_score";
    case ChallengeType::radar: return "str_challenge_best_speed";
    case ChallengeType::trial: return "str_challenge_best_time";
    case ChallengeType::none: break;
    }
    return {};
}

}  // namespace ChallengeTexts
