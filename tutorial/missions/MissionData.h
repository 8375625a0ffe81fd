// What a tutorial mission is: the data set on each mission template. The mission logic reads the ids, keys,
// zones, goal count, rewards and tip keys; the dialogue lists, the megaskin and the description are carried for
// the screens and tools.
#pragma once

#include <string>
#include <vector>

#include "playerdata/CarID.h"
#include "ui/widgets/DialogEntry.h"
#include "world/Zone.h"

namespace ZUNO::FTUE {

enum class MissionType { Exploration = 0, Speed = 1, Destruction = 2 };
enum class MissionProgressType { Unique = 0, Collection = 1 };
enum class MissionRewardType { Currency = 0, Car = 1, MegaSkin = 2 };

class MissionData {
public:
    std::string missionID;        // key of the saved state, also the analytics id
    std::string missionNameKey;
    std::string description;
    MissionType missionType = MissionType::Exploration;
    std::vector<Zone> missionZones;
    std::string missionGoalKey;
    MissionProgressType progressType = MissionProgressType::Unique;
    int numItemsToCollect = 0;    // goal count, also the board's total
    MissionRewardType rewardType = MissionRewardType::Currency;   // Car gives the car as well as currency
    float rewardAmount = 0.0f;            // first completion
    float rewardAmountSecondTime = 0.0f;  // later completions
    int rewardedMultiplierSecondTime = 0;
    CarID carID = CarID::none;
    std::string megaSkinID;
    std::vector<DialogEntry> preMissionDialogues;
    std::vector<DialogEntry> postMissionDialogues;
    std::vector<std::string> miniTipboxKeys;
    int backToZoneMinitipboxIndex = 0;
};

}  // namespace ZUNO::FTUE
