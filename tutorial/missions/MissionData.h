// What a tutorial mission is, as the mission entry toast reads it: its kind.
#pragma once

#include <string>

namespace ZUNO::FTUE {

enum class MissionType { Exploration = 0, Speed = 1, Destruction = 2 };

class MissionData {
public:
    std::string missionId;
    MissionType missionType = MissionType::Exploration;
};

}  // namespace ZUNO::FTUE
