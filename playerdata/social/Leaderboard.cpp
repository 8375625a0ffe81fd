#include "playerdata/social/Leaderboard.h"

#include <cmath>
#include <limits>

#include "playerdata/social/ManagerLeaderboard.h"

std::optional<std::int64_t> Leaderboard::ScoreToSend(float score, bool scoreIsTime)
{
    if (!(score >= 1.0f)) return std::nullopt;
    const double value = std::floor(scoreIsTime ? static_cast<double>(score) * 1000.0 : static_cast<double>(score));
    constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
    if (value >= static_cast<double>(kMax)) return kMax;
    return static_cast<std::int64_t>(value);
}

void Leaderboard::UploadScore(float score, bool scoreIsTime) const
{
    const std::optional<std::int64_t> value = ScoreToSend(score, scoreIsTime);
    if (!value) return;
    ManagerLeaderboard::leaderboardController.ReportScore(key, *value);
}

void Leaderboard::ShowLeaderboard(LeaderboardPlacement placement) const
{
    ManagerLeaderboard::leaderboardController.ShowLeaderboard(key, placement);
}
