// The one door to the driving scene's interface. When the driver wakes it builds the interface (the built-in
// resource "ActionPhaseUI" under itself), shows the driving HUD and, for half a second of game time, drops the
// taps made while the scene comes up. Missions, collectibles and toasts reach the HUD through it.
#pragma once

#include "frame/Singleton.h"
#include "platform/canvas.h"

class UIHUD;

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

private:
    Routine UserInputBreath();

    Ref<GameObject> _uiRoot;
    Ref<UIHUD> _uiHUD;
    bool isInitialized = false;
};
