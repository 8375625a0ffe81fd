// A challenge's definition from its configuration row: rewards, target, timer, board and car reward.
#pragma once

#include <cstdint>
#include <string>

#include "frame/remote_config/ABTest_challenges.h"
#include "playerdata/CarID.h"
#include "playerdata/ChallengeID.h"
#include "playerdata/social/Leaderboard.h"

class Logger;

class Challenge {
public:
    // Names that do not parse are logged; the row still becomes a challenge (id none, car car_000).
    Challenge(const ABTest_challenges::ChallengeData& row, Logger& log);

    static std::string GetLeaderboardID(ChallengeID id);   // "" for none

    ChallengeID challengeID = ChallengeID::none;
    std::int32_t hard_currency_reward = 0;
    std::int32_t soft_currency_reward = 0;
    std::int32_t target = 0;
    std::int32_t timer = 0;
    Leaderboard leaderboard{""};
    CarID car_reward = CarID::car_000;
};
