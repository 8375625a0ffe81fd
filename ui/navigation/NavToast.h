// A notification bound to one screen type: it hides while its screen is away, comes back with it, and closes
// itself timeToClose seconds of game time after it is shown (it waits longer while the game is slowed or
// paused). The wait is made from timeToClose at creation; changing timeToClose later still decides whether the
// toast closes itself, but not how long it waits.
#pragma once

#include <string>

#include "ui/navigation/NavPanel.h"

class NavScreen;

class NavToast : public NavPanel {
public:
    // Switching on while the current screen is not of the toast's screen type keeps the canvas off until that
    // screen is shown.
    void ToggleCanvas(bool on) override;
    virtual void OnScreenShowed() = 0;
    virtual void OnScreenHidden() = 0;
    virtual void ConfigurePreShow() {}
    virtual void ConfigurePostShow() { StartTimeToClose(); }
    virtual void ConfigurePreHide() { StopTimeToClose(); }
    void PreShow() { ConfigurePreShow(); }
    void PostShow() { ConfigurePostShow(); }
    void PreHide();

    // Restarts the close timer.
    void StartTimeToClose();
    // Whether the screen is of this toast's screen type (a type the runtime registry knows).
    bool IsOwnScreen(const NavScreen* screen) const;

    RoutineHandle WaitToClose_Routine;
    WaitForSeconds waitForSeconds;
    float timeToClose = 4.0f;
    std::string screenType_readOnly;
    bool restore_canvasState = false;

protected:
    NavToast() = default;

    void Awake() override;
    void Start() override { ToggleLayouts(false); }
    void OnEnable() override;
    void OnDisable() override;
    void RegisterWith(UINavigationManager& manager) override;

private:
    void StopTimeToClose();
    Routine WaitToClose();
    void HandleScreenShowed(NavScreen* screen);
    void HandleScreenHidden(NavScreen* screen);
};
