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

    void Initialize();

    GameObject* uiRoot() const { return _uiRoot.get(); }
    Canvas* uiCanvas() const;
    // The HUD screen's canvas and transform; none until the interface is built.
    Canvas* uiHUDCanvas() const;
    Transform* uiHUDTransform() const;
    UIHUD* uiHud();
    bool initialized() const { return isInitialized; }

    // Toasts. A progress record offered while the mission board shows is dropped; a null parent means the HUD
    // screen. The collectible offer pushes the store-access button aside while it shows.
    void ShowProgressToast(std::shared_ptr<AdvancedToast::ToastData> data, Transform* parent);
    void ShowCIGVRToast(std::shared_ptr<AdvancedToast::ToastData> data, Transform* parent);
    // Toasts run only when asked and while no cinematic and no mission screen is up.
    void ToggleToasts(bool allow);
    void ShowMiniTipbox(const std::string& key, float autoHideTime);

    // Tip boxes and beacons, forwarded to their controllers.
    void ShowTipBox(const DialogEntry& entry, std::function<void()> onHide, float autoHideSeconds);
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

    Vector2 storeAccessRestPosition{};
    bool storeAccessAside = false;

    Ref<GameObject> _uiRoot;
    Ref<UIHUD> _uiHUD;
    bool isInitialized = false;
};
