// The platform games service's board calls. They need a signed-in player, and sign-in (ManagerSocial) keeps the
// player signed out on this build, so no call reaches a games service: scores are not sent and no board opens.
#pragma once

#include <cstdint>
#include <string>

#include "playerdata/Leaderboard.h"

class LeaderboardController {
public:
    void ReportScore(const std::string&, std::int64_t) const {}
    void ShowLeaderboard(const std::string&, Leaderboard::LeaderboardPlacement) const {}
    void ShowLeaderboards(Leaderboard::LeaderboardPlacement) const {}
};
