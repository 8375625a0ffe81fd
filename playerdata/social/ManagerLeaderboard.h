// The games-service board ids of the twelve challenges and the controller that reaches the boards. The ids are
// settings of the games-service account: GamesServiceSettings replaces them before the challenges are built.
#pragma once

#include <string>

#include "playerdata/social/LeaderboardController.h"

class ManagerLeaderboard {
public:
    static inline std::string LEADERBOARDID_TRIAL_1 = "torvane_trial_1";
    static inline std::string LEADERBOARDID_TRIAL_2 = "torvane_trial_2";
    static inline std::string LEADERBOARDID_TRIAL_3 = "torvane_trial_3";
    static inline std::string LEADERBOARDID_TRIAL_4 = "torvane_trial_4";
    static inline std::string LEADERBOARDID_RADAR_1 = "torvane_radar_1";
    static inline std::string LEADERBOARDID_RADAR_2 = "torvane_radar_2";
    static inline std::string LEADERBOARDID_RADAR_3 = "torvane_radar_3";
    static inline std::string LEADERBOARDID_RADAR_4 = "torvane_radar_4";
    static inline std::string LEADERBOARDID_CRASHABLE_1 = "torvane_crashable_1";
    static inline std::string LEADERBOARDID_CRASHABLE_2 = "torvane_crashable_2";
    static inline std::string LEADERBOARDID_CRASHABLE_3 = "torvane_crashable_3";
    static inline std::string LEADERBOARDID_CRASHABLE_4 = "torvane_crashable_4";

    static inline LeaderboardController leaderboardController;
};
