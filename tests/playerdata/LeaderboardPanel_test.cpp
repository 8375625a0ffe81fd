/*
 * Checks how a score board is turned into what the player reads: which reported scores become
 * rows, whether a board holds times or points, and how one row is spelled. The tests call static
 * functions on literal data, so they need no engine, manager or set-up.
 */
#include "playerdata/social/LeaderboardPanel.h"

#include <gtest/gtest.h>

#include "playerdata/social/ManagerLeaderboard.h"

namespace {
using Scores = std::vector<BoardScore>;

// Each account once, with its best; best first, an earlier report first among equals; ten rows at most.
TEST(LeaderboardPanel, TheTopTenHoldsEachAccountsBestInTheBoardsOrder)
{
    struct Case {
        const char* what;
        Scores reported;
        bool lowestFirst;
        Scores shown;
    };
    Scores twelve;
    // The accounts p0 to p11 score 100 to 111, so the expected list runs from p11 down to p2 and
    // the two lowest, p0 and p1, drop out.
    for (int i = 0; i < 12; ++i) twelve.push_back({"p" + std::to_string(i), 100 + i});
    Scores twelveBest;
    for (int i = 11; i >= 2; --i) twelveBest.push_back({"p" + std::to_string(i), 100 + i});
    const Case cases[] = {
        {"times: lowest first, an account's best time",
         {{"ana", 90'000}, {"bo", 83'200}, {"ana", 81'000}, {"cy", 95'500}}, true,
         {{"ana", 81'000}, {"bo", 83'200}, {"cy", 95'500}}},
        {"points: highest first, an account's best points", {{"ana", 5}, {"bo", 9}, {"ana", 12}, {"bo", 3}}, false,
         {{"ana", 12}, {"bo", 9}}},
        {"equal scores keep the order they were reported in", {{"cy", 7}, {"ana", 7}, {"bo", 7}}, false,
         {{"cy", 7}, {"ana", 7}, {"bo", 7}}},
        {"twelve accounts: the ten best", twelve, false, twelveBest},
        {"an empty board", {}, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Comparing whole vectors checks the number of rows and their order as well as each
        // account and score.
        EXPECT_EQ(LeaderboardPanel::TopTen(c.reported, c.lowestFirst), c.shown);
    }
}

TEST(LeaderboardPanel, TrialBoardsReadAsSecondsAndTheOthersAsPoints)
{
    EXPECT_TRUE(LeaderboardPanel::IsTimeBoard(ManagerLeaderboard::LEADERBOARDID_TRIAL_3));
    EXPECT_FALSE(LeaderboardPanel::IsTimeBoard(ManagerLeaderboard::LEADERBOARDID_RADAR_1));
    EXPECT_FALSE(LeaderboardPanel::IsTimeBoard(ManagerLeaderboard::LEADERBOARDID_CRASHABLE_4));
    // Times are held in milliseconds: 83'200 reads as 83.200, with all three decimals kept.
    EXPECT_EQ(LeaderboardPanel::RowText(1, {"alice", 83'200}, true), "1. alice   83.200 s");
    // Five billion does not fit in 32 bits, so the score has to stay a 64-bit value all the way
    // into the text.
    EXPECT_EQ(LeaderboardPanel::RowText(10, {"bob", 5'000'000'000}, false), "10. bob   5000000000");
}
}  // namespace
