// One challenge's board on the platform's games service, named by its board id. Posting scores and opening
// the board arrive with the games-service client.
#pragma once

#include <string>
#include <utility>

class Leaderboard {
public:
    enum class LeaderboardPlacement { challenge_entry_point = 0, challenge_entry_before_start = 1, after_complete = 2 };

    explicit Leaderboard(std::string boardKey) : key(std::move(boardKey)) {}

    std::string key;
    bool locked = false;
    LeaderboardPlacement showPlacement = LeaderboardPlacement::challenge_entry_point;
};
