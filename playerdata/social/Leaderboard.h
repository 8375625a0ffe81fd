// One challenge's board on the platform's games service, named by its board id. Scores go through the games
// service controller of ManagerLeaderboard; opening the board signs a signed-out player in first (see
// LeaderboardRequest).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class LeaderboardRequest;

class Leaderboard {
public:
    enum class LeaderboardPlacement { challenge_entry_point = 0, challenge_entry_before_start = 1, after_complete = 2 };

    explicit Leaderboard(std::string boardKey);

    // The value the board receives for a score: none below 1 (an unplayed challenge holds -1); a time in seconds
    // goes as milliseconds. The board keeps whole numbers: the nearest one, halves to even; a value beyond its
    // range saturates.
    static std::optional<std::int64_t> ScoreToSend(float score, bool scoreIsTime);

    void UploadScore(float score, bool scoreIsTime) const;
    void UploadScore(float score) const;
    void ShowLeaderboard(LeaderboardPlacement placement) const;

    bool locked() const;
    LeaderboardPlacement showPlacement() const;

    std::string key;

private:
    std::shared_ptr<LeaderboardRequest> request;
};
