// One tutorial mission of the driving scene, as far as its entry point and its toast need it: its data, its
// state and its reward text. The missions' own play comes with the tutorial missions.
#pragma once

#include <string>

#include "platform/component.h"
#include "playerdata/MissionState.h"
#include "tutorial/missions/MissionData.h"

namespace ZUNO::FTUE {

class Mission : public Component {
public:
    MissionState::State GetMissionState() const { return state; }
    const std::string& GetStringRewareded() const { return rewardText; }
    // Starts the mission: it is in progress from now on.
    virtual void StartMission() { state = MissionState::State::InProgress; }

    MissionData data;
    MissionState::State state = MissionState::State::ToDo;
    std::string rewardText;
};

}  // namespace ZUNO::FTUE
