/*
 * Rounds scores to whole numbers and passes them, and requests to open boards, to the attached
 * service; the list of all boards goes through a LeaderboardRequest first.
 */
#include "playerdata/social/LeaderboardController.h"

#include <cmath>
#include <limits>

#include "platform/games_services.h"
#include "playerdata/social/LeaderboardRequest.h"

LeaderboardController::LeaderboardController() : request(std::make_shared<LeaderboardRequest>()) {}

std::int64_t LeaderboardController::ToBoardValue(float score)
{
    constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
    constexpr auto kMin = std::numeric_limits<std::int64_t>::min();
    // NaN would slip past both range checks below, and casting it to an integer is undefined.
    if (std::isnan(score)) return 0;
    const double value = std::nearbyint(static_cast<double>(score));
    // As a double, kMax rounds up to 2^63, one more than the integer type holds, so equality must
    // saturate here too and not reach the cast.
    if (value >= static_cast<double>(kMax)) return kMax;
    if (value <= static_cast<double>(kMin)) return kMin;
    return static_cast<std::int64_t>(value);
}

void LeaderboardController::UploadScore(float score, const std::string& key) const
{
    if (service) service->ReportScore(key, ToBoardValue(score));
}

void LeaderboardController::PlatformSpecificShowLeaderboards() const
{
    if (service) service->ShowAllLeaderboards();
}

void LeaderboardController::ShowLeaderboards(Leaderboard::LeaderboardPlacement placement)
{
    request->Show(placement, [this] { PlatformSpecificShowLeaderboards(); });
}

void LeaderboardController::ShowLeaderboad(const std::string& key) const
{
    if (service) service->ShowLeaderboard(key);
}

bool LeaderboardController::locked() const { return request->locked; }
