// One challenge's board on the platform's games service, named by its board id. Scores and the board itself go
// through the games-service controller of ManagerLeaderboard; a signed-out player sends nothing and opens nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

class Leaderboard {
public:
    enum class LeaderboardPlacement { challenge_entry_point = 0, challenge_entry_before_start = 1, after_complete = 2 };

    explicit Leaderboard(std::string boardKey) : key(std::move(boardKey)) {}

    // The value the board receives for a score: none below 1 (an unplayed challenge holds -1); a time in seconds
    // goes as whole milliseconds, any other score as its whole part. A value beyond the board's range saturates.
    static std::optional<std::int64_t> ScoreToSend(float score, bool scoreIsTime);

    void UploadScore(float score, bool scoreIsTime) const;
    void ShowLeaderboard(LeaderboardPlacement placement) const;

    std::string key;
    bool locked = false;
    LeaderboardPlacement showPlacement = LeaderboardPlacement::challenge_entry_point;
};
