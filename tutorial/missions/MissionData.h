// What a tutorial mission is, as the mission entry toast and the mission screens read it.
#pragma once

#include <string>

namespace ZUNO::FTUE {

enum class MissionType { Exploration = 0, Speed = 1, Destruction = 2 };
enum class MissionProgressType { Unique = 0, Collection = 1 };
enum class MissionRewardType { Currency = 0, Car = 1, MegaSkin = 2 };

class MissionData {
public:
    std::string missionId;
    MissionType missionType = MissionType::Exploration;
    std::string missionNameKey;
    std::string description;
    std::string missionGoalKey;
    MissionProgressType progressType = MissionProgressType::Unique;
    int numItemsToCollect = 0;
    MissionRewardType rewardType = MissionRewardType::Currency;
    float rewardAmount = 0.0f;
};

}  // namespace ZUNO::FTUE
