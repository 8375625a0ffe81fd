// The games service's boards: scores go to a board id as whole numbers, one board or the list of all boards
// opens. Opening the list signs a signed-out player in first, like a single board. Without a games service
// attached (`service`), no call reaches one.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "playerdata/social/Leaderboard.h"

class GamesServices;
class LeaderboardRequest;

class LeaderboardController {
public:
    LeaderboardController();

    // A score as the board keeps it: the nearest whole number, halves to even, saturated to the board's range.
    static std::int64_t ToBoardValue(float score);

    void UploadScore(float score, const std::string& key) const;
    void PlatformSpecificShowLeaderboards() const;
    void ShowLeaderboards(Leaderboard::LeaderboardPlacement placement);
    void ShowLeaderboad(const std::string& key) const;

    bool locked() const;

    GamesServices* service = nullptr;

private:
    std::shared_ptr<LeaderboardRequest> request;
};
