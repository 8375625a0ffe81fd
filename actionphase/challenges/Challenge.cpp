/*
 * Turns one configuration row into a Challenge and maps challenge ids to leaderboard ids. A name
 * that does not parse leaves its member at the default set in the header, and the constructor goes
 * on with the rest of the row.
 */
#include "actionphase/challenges/Challenge.h"

#include <optional>

#include "frame/remote_config/EnumMemberName.h"
#include "platform/log.h"
#include "playerdata/social/ManagerLeaderboard.h"

Challenge::Challenge(const ABTest_challenges::ChallengeData& row, Logger& log)
{
    if (const std::optional<ChallengeID> id = ParseMemberName<ChallengeID>(row.challenge_id)) challengeID = *id;
    else log.Error("Challenge id does not exist: " + row.challenge_id);
    hard_currency_reward = row.hard_currency_reward;
    soft_currency_reward = row.soft_currency_reward;
    target = row.target;
    timer = row.timer;
    // Reads challengeID, so it must come after the id is parsed. When parsing failed the id is
    // still none and the board gets an empty id.
    leaderboard = Leaderboard(GetLeaderboardID(challengeID));
    if (const std::optional<CarID> car = ParseMemberName<CarID>(row.car_reward)) car_reward = *car;
    else log.Error("Car id does not exist: " + row.car_reward);
}

std::string Challenge::GetLeaderboardID(ChallengeID id)
{
    // The destruction challenges use the boards named CRASHABLE; destruction_2, for example, gives
    // LEADERBOARDID_CRASHABLE_2.
    switch (id) {
    case ChallengeID::radar_1: return ManagerLeaderboard::LEADERBOARDID_RADAR_1;
    case ChallengeID::radar_2: return ManagerLeaderboard::LEADERBOARDID_RADAR_2;
    case ChallengeID::radar_3: return ManagerLeaderboard::LEADERBOARDID_RADAR_3;
    case ChallengeID::radar_4: return ManagerLeaderboard::LEADERBOARDID_RADAR_4;
    case ChallengeID::destruction_1: return ManagerLeaderboard::LEADERBOARDID_CRASHABLE_1;
    case ChallengeID::destruction_2: return ManagerLeaderboard::LEADERBOARDID_CRASHABLE_2;
    case ChallengeID::destruction_3: return ManagerLeaderboard::LEADERBOARDID_CRASHABLE_3;
    case ChallengeID::destruction_4: return ManagerLeaderboard::LEADERBOARDID_CRASHABLE_4;
    case ChallengeID::trial_1: return ManagerLeaderboard::LEADERBOARDID_TRIAL_1;
    case ChallengeID::trial_2: return ManagerLeaderboard::LEADERBOARDID_TRIAL_2;
    case ChallengeID::trial_3: return ManagerLeaderboard::LEADERBOARDID_TRIAL_3;
    case ChallengeID::trial_4: return ManagerLeaderboard::LEADERBOARDID_TRIAL_4;
    // Reached by none and by a number outside the enum.
    default: return {};
    }
}
