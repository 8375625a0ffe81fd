// The one door to the driving scene's interface. When the driver wakes it builds the interface (the built-in
// resource "ActionPhaseUI" under itself), shows the driving HUD and, for half a second of game time, drops the
// taps made while the scene comes up. Missions, collectibles and challenges reach the in-game toasts, the tip
// boxes and the beacons only through it.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "frame/Singleton.h"
#include "platform/canvas.h"
#include "platform/math.h"
#include "tutorial/missions/MissionData.h"
#include "ui/toasts/AdvancedToast.h"

namespace ZUNO::FTUE {
class UIMissionController;
}

class Beacon;
class RectTransform;
class RewardItemPopUp;
class UICinematicBars;
class UIHUD;
class DialogEntry;
struct BeaconData;

class UIActionPhaseLogic : public ZUNO::SceneSingleton<UIActionPhaseLogic> {
public:
    static constexpr const char* kActionPhaseUIResource = "ActionPhaseUI";
    static constexpr float kUserInputBreathSeconds = 0.5f;
    static constexpr const char* kComboPointsResource = "P_UI_TLEComboPoints";
    static constexpr const char* kBoardResource = "P_UI_TLEBoard";

    void Initialize();

    GameObject* uiRoot() const { return _uiRoot.get(); }
    Canvas* uiCanvas() const;
    // The HUD screen's canvas and transform; none until the interface is built.
    Canvas* uiHUDCanvas() const;
    Transform* uiHUDTransform() const;
    UIHUD* uiHud();
    bool initialized() const { return isInitialized; }

    // The HUD: its elements shown again, its input, the pause button; the two event panels under it.
    void RestoreHUD();
    void ToggleHUDInput(bool state);
    void TogglePauseButton(bool state);
    void ShowTLEUI();
    GameObject* uiTLEBoard() const { return _uiTLEBoard.get(); }
    GameObject* uiTLEComboPoints() const { return _uiTLEComboPoints.get(); }

    // Cinematics: the HUD, the car's controls and the mission board go for its length, toasts stay paused. A
    // finished cinematic with a mission's data brings that mission's board back.
    void PrepareCinematic();
    void ShowGenericFTUECinematic(bool withBars, std::function<void()> onSkipped);
    void OncinematicFinished(const ZUNO::FTUE::MissionData* data = nullptr);
    void ShowsZoneTransitionCinematic();
    void FinishZoneTransitionCinematic(const ZUNO::FTUE::MissionData* data = nullptr);
    void OnSkipCinematic();
    bool inCinematic() const { return isInCinematic; }

    // The mission board and the mission screens. The board waits for the toast queue to empty (unless toasts
    // are paused); a hidden board lets the toasts run and comes back by itself once the queue has emptied and
    // no cinematic, mission screen or tip box is up. While a screen shows, the HUD is hidden and toasts paused.
    // Without the mission interface (no missions tutorial pending when the scene started) these do nothing.
    void ShowMissionBoard(const ZUNO::FTUE::MissionData& data);
    void HideMissionBoard();
    void ShowStartMissionScreen(const ZUNO::FTUE::MissionData& data, std::function<void()> callback);
    void ShowEndMissionScreen(std::function<void()> callback, bool confetti);
    void ShowEndMissionScreenRetry(std::function<void(bool)> onFinish);
    void ShowUIMissionWinLoseScreen(std::function<void()> onHide, bool winScreen);
    void ResumeMission();
    void UpdateMissionProgress(int progress);
    bool isMissionBoardShowing() const;

    // The reward popup over the drive: HUD hidden and toasts blocked while it shows; on its close the taps and the
    // back button come back, the HUD only when the caller restores it.
    void ShowBonificationPopup(std::function<void()> callback);
    // The same set up for soft currency already added: the amount, the multiplier a rewarded video offers.
    void ShowBonificationPopup(int currency, int doubleReward, std::function<void()> callback);
    // The same for a car or megaskin reward; the car's inputs are zeroed first.
    void ShowAdvancedRewardPopUp(std::shared_ptr<RewardItemPopUp> data, std::function<void()> close, bool autohide);

    // Toasts. A progress record offered while the mission board shows is dropped; a null parent means the HUD
    // screen. The collectible offer pushes the store-access button aside while it shows.
    void ShowProgressToast(std::shared_ptr<AdvancedToast::ToastData> data, Transform* parent);
    void ShowCIGVRToast(std::shared_ptr<AdvancedToast::ToastData> data, Transform* parent);
    // Toasts run only when asked and while no cinematic and no mission screen is up.
    void ToggleToasts(bool allow);
    void ShowMiniTipbox(const std::string& key, float autoHideTime);
    void ShowMiniTipboxNoLocalize(const std::string& text, float autoHideTime);
    void HideMiniTipBox(std::function<void()> onHide);

    // Tip boxes and beacons, forwarded to their controllers.
    void ShowTipBox(const DialogEntry& entry, std::function<void()> onHide, float autoHideSeconds);
    // A narrative tip box: toasts stay blocked after it closes, until a caller allows them.
    void ShowNarrativeTipBox(const DialogEntry& entry, std::function<void()> onHide, float timeToHide);
    bool inTipbox = false;
    void HideTipBox();
    void RegisterBeacon(Beacon* beacon, std::function<void(Beacon*)> callback);
    Beacon* RegisterBeacon(const BeaconData& data, std::function<void(Beacon*)> callback);
    void UnRegisterBeacon(Beacon* beacon, bool removeBeacon);
    void UnRegisterAllBeacons(bool removeBeacon);
    void AnimateCurrentBeacon();
    void ToggleBeacons(bool state);

    bool inScreen = false;   // a mission screen is up
    Ref<UICinematicBars> cinematicBars;
    Ref<RectTransform> storeAccessButton;   // the HUD's store-access button, pushed aside by the collectible offer

private:
    static constexpr float kStoreAccessSlideSeconds = 0.5f;

    Routine UserInputBreath();
    void InitializeTipBoxes();
    void OnCIGVRToastFinished();
    void SlideStoreAccess(bool aside);
    void SetCarControls(bool enabled);
    void AllowBackOnCurrentScreen(bool allowed);
    void OnClosePopUpReward();
    void InitializeCinematicBars();
    void InitializeMissionUI();
    ZUNO::FTUE::UIMissionController* Missions() const;
    void HideHUDForScreen(bool userInput);
    void OnHidehMissionScreen();
    void OnMissionBoardHide();
    void OnThrowLastToast();
    void RestoreMissionBoard();
    void HideCinematicBars();

    Vector2 storeAccessRestPosition{};
    bool storeAccessAside = false;

    Ref<GameObject> _uiRoot;
    Ref<GameObject> _uiTLEBoard;
    Ref<GameObject> _uiTLEComboPoints;
    bool isInCinematic = false;
    Ref<UIHUD> _uiHUD;
    bool isInitialized = false;
};
