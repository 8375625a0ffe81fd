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
#include "ui/toasts/AdvancedToast.h"

class Beacon;
class RectTransform;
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

    // Cinematics: the HUD and the car's controls go for its length, toasts stay paused.
    void PrepareCinematic();
    void OncinematicFinished();
    void ShowsZoneTransitionCinematic();
    void FinishZoneTransitionCinematic();
    void OnSkipCinematic();
    bool inCinematic() const { return isInCinematic; }

    // The reward popup over the drive: HUD hidden and toasts blocked while it shows; on its close the taps and the
    // back button come back, the HUD only when the caller restores it.
    void ShowBonificationPopup(std::function<void()> callback);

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

    bool isMissionBoardShowing = false;
    bool isMissionScreenShowing = false;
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

    Vector2 storeAccessRestPosition{};
    bool storeAccessAside = false;

    Ref<GameObject> _uiRoot;
    Ref<GameObject> _uiTLEBoard;
    Ref<GameObject> _uiTLEComboPoints;
    bool isInCinematic = false;
    Ref<UIHUD> _uiHUD;
    bool isInitialized = false;
};
