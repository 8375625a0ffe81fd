/*
 * Passes one board's uploads and openings on to the controller shared through ManagerLeaderboard.
 * The request object made in the constructor holds the lock and placement that locked() and
 * showPlacement() read back.
 */
#include "playerdata/social/Leaderboard.h"

#include <cmath>
#include <limits>

#include "playerdata/social/LeaderboardRequest.h"
#include "playerdata/social/ManagerLeaderboard.h"

Leaderboard::Leaderboard(std::string boardKey) : key(std::move(boardKey)), request(std::make_shared<LeaderboardRequest>())
{
}

std::optional<std::int64_t> Leaderboard::ScoreToSend(float score, bool scoreIsTime)
{
    // Negating the comparison also refuses NaN, for which every comparison is false.
    if (!(score >= 1.0f)) return std::nullopt;
    return LeaderboardController::ToBoardValue(scoreIsTime ? score * 1000.0f : score);
}

void Leaderboard::UploadScore(float score, bool scoreIsTime) const
{
    if (!(score >= 1.0f)) return;
    UploadScore(scoreIsTime ? score * 1000.0f : score);
}

void Leaderboard::UploadScore(float score) const { ManagerLeaderboard::leaderboardController.UploadScore(score, key); }

void Leaderboard::ShowLeaderboard(LeaderboardPlacement placement) const
{
    // The callback may run long after this call, once a sign-in ends, so it holds its own copy of
    // the id and not `this`.
    const std::string board = key;
    request->Show(placement, [board] { ManagerLeaderboard::leaderboardController.ShowLeaderboad(board); });
}

bool Leaderboard::locked() const { return request->locked; }

Leaderboard::LeaderboardPlacement Leaderboard::showPlacement() const { return request->showPlacement; }
