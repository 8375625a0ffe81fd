// The platform games service's board calls. They need a signed-in player: callers send only then. Without a
// games service attached (`service`), no call reaches one: scores are not sent and no board opens.
#pragma once

#include <cstdint>
#include <string>

#include "platform/games_services.h"
#include "playerdata/social/Leaderboard.h"

class LeaderboardController {
public:
    void ReportScore(const std::string& boardId, std::int64_t score) const
    {
        if (service) service->ReportScore(boardId, score);
    }
    void ShowLeaderboard(const std::string& boardId, Leaderboard::LeaderboardPlacement) const
    {
        if (service) service->ShowLeaderboard(boardId);
    }
    void ShowLeaderboards(Leaderboard::LeaderboardPlacement) const
    {
        if (service) service->ShowAllLeaderboards();
    }

    GamesServices* service = nullptr;
};
