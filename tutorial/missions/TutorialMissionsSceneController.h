// The tutorial missions of one Traffic drive: brought into the driving scene by the missions tutorial, it holds
// the mission templates by index and the entry points placed in the world. The entry points appear once the
// zone guidance has ended, hide during challenges and while a mission runs, and come back when it ends.
#pragma once

#include <string>
#include <vector>

#include "actionphase/driving/ActionPhaseGameState.h"
#include "frame/Singleton.h"
#include "tutorial/missions/Mission.h"

namespace ZUNO::FTUE {
class TutorialMissions;
}

class TutorialMissionsSceneController : public ZUNO::SceneSingleton<TutorialMissionsSceneController> {
public:
    void Initialize(ZUNO::FTUE::TutorialMissions& tutorial);
    // Places the template of that index under the controller and activates its mission; entry points hide.
    void StartMission(int index);
    bool IsMissionActive() const { return missionIndex != -1; }
    // The running mission, or null.
    ZUNO::FTUE::Mission* GetCurrentMission() const;
    // The mission of the template at that index (not a running copy), or null; toasts and billboards read its
    // data and saved state.
    ZUNO::FTUE::Mission* GetMissionAtIndex(int index) const;
    bool AllMissionComplete() const;
    void Kill();

    void ShowMissionsEntryPoint();
    void UnShowMissionsEntryPoint();
    void OnMissionComplete();
    void OnNewGameSate(ActionPhaseGameState state);
    void OnAllZonesAlreadyVisited();

    ZUNO::FTUE::TutorialMissions* tutorialMissions = nullptr;
    std::vector<std::string> missionPrefabs;   // template names, index = mission index
    std::vector<Ref<ZUNO::FTUE::Mission>> missions;
    std::vector<Ref<GameObject>> missionEntryPoints;
    int missionIndex = -1;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    static bool ZoneGuidanceEnded();
    void WaitForZoneGuidance();
    void StopWaitingForZoneGuidance();
};
