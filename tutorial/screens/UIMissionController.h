// The driving scene's mission interface: the mission board and the intro, outro, retry and win/lose screens of
// a tutorial mission. The board and its screens come with the mission-interface work; until then the board is
// a state (showing, the mission and its progress) with nothing to expand, its hide ends at once, and every
// screen's sequence ends at once, so its continuation runs within the call (a retry screen answers "no retry").
#pragma once

#include <functional>
#include <optional>

#include "frame/Singleton.h"
#include "tutorial/missions/MissionData.h"

class UIMissionController : public ZUNO::SceneSingleton<UIMissionController> {
public:
    void Initialize();
    // Only when the board is not showing already.
    void ShowMissionBoard(const ZUNO::FTUE::MissionData& data);
    void HideMissionBoard();
    void ShowStartMissionScreen(const ZUNO::FTUE::MissionData& data, const std::function<void()>& onFinish);
    void ShowEndMissionScreen(const std::function<void()>& onFinish, bool confetti);
    void ShowRetryMissionScreen(const std::function<void(bool)>& onFinish);
    void ShowUIMissionWinLoseScreen(const std::function<void()>& onHide, bool win);
    void ReactivateMission() {}
    void UpdateMissionProgress(int progress);

    bool initialized = false;
    bool isShowingMissionBoard = false;
    std::optional<ZUNO::FTUE::MissionData> currentMission;
    int missionProgress = 0;
};
