// The driving scene's mission interface: the mission board and the intro, end and win/lose cards of a
// tutorial mission, made from their templates under the HUD canvas. Missions reach it only through the
// driving-scene interface facade, which hides the HUD and holds the toasts while a card is up.
#pragma once

#include <functional>

#include "frame/Singleton.h"
#include "platform/canvas.h"
#include "platform/event.h"
#include "platform/run_wide_state.h"
#include "tutorial/missions/MissionData.h"
#include "tutorial/screens/UIMissionBoard.h"
#include "tutorial/screens/UIMissionIntro.h"
#include "tutorial/screens/UIMissionOutro.h"
#include "tutorial/screens/UIMissionWinLoseScreen.h"

namespace ZUNO::FTUE {

class UIMissionController : public ZUNO::SceneSingleton<UIMissionController> {
public:
    static constexpr const char* kBoardTemplate = "P_UI_MissionBoard";
    static constexpr const char* kIntroTemplate = "P_UI_Mission_Intro";
    static constexpr const char* kEndTemplate = "P_UI_Mission_End";
    static constexpr const char* kWinLoseTemplate = "P_UI_MissionWinLoseScreen";

    // Raised when the player taps the collapsed board.
    static inline Event<> UserReactivatedMission;
    static void ResetForNewRun() { UserReactivatedMission.Clear(); }
    TORVANE_RUN_WIDE_STATE(UIMissionController);

    // Once per scene: the four views from their templates under the HUD canvas.
    void Initialize();
    bool isShowingMissionBoard() const;
    void ShowStartMissionScreen(const MissionData& data, std::function<void()> onFinish);
    void ShowEndMissionScreen(std::function<void()> onFinish, bool confetti);
    // `onFinish` receives true for a retry, false for a decline.
    void ShowRetryMissionScreen(std::function<void(bool)> onFinish);
    // Nothing while the board is showing.
    void ShowMissionBoard(const MissionData& data);
    void ShowMissionBoard();
    void StandbyMission();
    void ReactivateMission();
    void HideMissionBoard();
    // Animated unless the progress is 0.
    void UpdateMissionProgress(int progress);
    void CompleteMissionBoard(std::function<void()> onFinish);
    UIMissionBoard::State GetMissionBoardState() const;
    void ShowUIMissionWinLoseScreen(std::function<void()> onHide, bool winScreen);
    void OnUserTriedToReactivateMission();

    Ref<UIMissionBoard> missionBoard;
    Ref<UIMissionIntro> startMissionScreen;
    Ref<UIMissionOutro> endMissionScreen;
    Ref<UIMissionWinLoseScreen> uiMissionWinLoseScreen;
    Ref<Canvas> uiMissionsCanvas;
    bool initialized = false;

private:
    Transform* ViewsParent();
    template <class T>
    Ref<T> MakeView(const char* templateName, Transform& parent);
};

}  // namespace ZUNO::FTUE
