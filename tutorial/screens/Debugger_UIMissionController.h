// A test-scene bench for the mission views: number keys 1 to 7 drive the intro card, the board's showing,
// collapse, expansion, progress, completion and hiding with a test mission. Developer builds only.
#pragma once

#include "platform/component.h"
#include "tutorial/missions/MissionData.h"

namespace ZUNO::FTUE {

class Debugger_UIMissionController : public Component {
public:
    MissionData debug_mission;

protected:
    void Start() override;
    void Update() override;

private:
    void RunKey(int key);
};

}  // namespace ZUNO::FTUE
