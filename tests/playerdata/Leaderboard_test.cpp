/*
 * Pins down how a float score becomes the optional 64-bit integer that is sent, with no value for
 * scores that must stay local.
 */
#include "playerdata/social/Leaderboard.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>


TEST(LeaderboardTest, ScoresBelowOneAreNotSentAndTimesGoAsMilliseconds)
{
    struct Case { float score; bool isTime; std::optional<std::int64_t> sent; };
    const Case cases[] = {
        {-1.0f, false, std::nullopt},   // an unplayed challenge
        {0.99f, true, std::nullopt},
        {std::numeric_limits<float>::quiet_NaN(), false, std::nullopt},
        {1.0f, false, 1},
        {37.8f, false, 38},
        {37.5f, false, 38},   // halves go to even
        {36.5f, false, 36},
        {83.2f, true, 83200},
        {61.25f, true, 61250},
        {std::numeric_limits<float>::infinity(), true, std::numeric_limits<std::int64_t>::max()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.score << (c.isTime ? " s" : ""));
        // As a float, 83.2 is slightly below 83.2, so cutting off instead of rounding could give
        // 83199. Infinity must end at the largest integer.
        EXPECT_EQ(Leaderboard::ScoreToSend(c.score, c.isTime), c.sent);
    }
}
