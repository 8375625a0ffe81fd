// The texts the challenge screens show for results: times as minutes, seconds and milliseconds ("1:05:250"),
// speeds in the player's unit system rounded down, counts rounded half to even.
#pragma once

#include <string>

#include "playerdata/ChallengeID.h"

namespace ChallengeTexts {
std::string Localized(const std::string& key);
// A speed with its unit: 123 km/h in metric gives "123KM/H", in imperial "76MPH".
std::string Speed(float metresPerSecond);
std::string Time(float seconds);
// Rounded to the nearest whole number, halves to the even one.
std::string Count(float value);
// The best-result line of the pre-challenge popup.
std::string Record(ChallengeType type, float score, bool completed, int minCrashables);
// The title key of a kind's best result; empty for none.
std::string RecordTitleKey(ChallengeType type);
}  // namespace ChallengeTexts
