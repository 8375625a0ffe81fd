#include "tutorial/screens/UIMissionController.h"

#include "tutorial/screens/UIMissionBoard.h"

namespace {
void RunIfSet(const std::function<void()>& callback)
{
    if (callback) callback();
}
}  // namespace

void UIMissionController::Initialize()
{
    initialized = true;
}

void UIMissionController::ShowMissionBoard(const ZUNO::FTUE::MissionData& data)
{
    if (isShowingMissionBoard) return;
    isShowingMissionBoard = true;
    currentMission = data;
}

void UIMissionController::HideMissionBoard()
{
    if (!isShowingMissionBoard) return;
    isShowingMissionBoard = false;
    UIMissionBoard::sequenceHidden.Raise();
}

void UIMissionController::ShowStartMissionScreen(const ZUNO::FTUE::MissionData& data,
                                                 const std::function<void()>& onFinish)
{
    currentMission = data;
    missionProgress = 0;
    RunIfSet(onFinish);
}

void UIMissionController::ShowEndMissionScreen(const std::function<void()>& onFinish, bool)
{
    RunIfSet(onFinish);
}

void UIMissionController::ShowRetryMissionScreen(const std::function<void(bool)>& onFinish)
{
    if (onFinish) onFinish(false);
}

void UIMissionController::ShowUIMissionWinLoseScreen(const std::function<void()>& onHide, bool)
{
    RunIfSet(onHide);
}

void UIMissionController::UpdateMissionProgress(int progress)
{
    missionProgress = progress;
}
