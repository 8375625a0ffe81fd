// The tutorial missions of the driving scene, by index. Entry points and their toasts look missions up and
// start them here.
#pragma once

#include <vector>

#include "frame/Singleton.h"
#include "platform/event.h"
#include "tutorial/missions/Mission.h"

class TutorialMissionsSceneController : public ZUNO::SceneSingleton<TutorialMissionsSceneController> {
public:
    static inline Event<int> MissionStarted;

    // The mission at that index; null when there is none.
    ZUNO::FTUE::Mission* GetMissionAtIndex(int missionIndex) const;
    void StartMission(int index);
    int currentMissionIndex() const { return runningIndex; }

    std::vector<Ref<ZUNO::FTUE::Mission>> missions;

private:
    int runningIndex = -1;
};
