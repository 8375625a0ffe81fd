// Whether a gamepad counts as connected, and the switches by which screens tell the pads what they may do.
//
// A gamepad counts only once it has been used: the first actuated control marks it, and a presence check every
// 5 s of real time turns that mark into a connection. It stops counting when the system no longer reports one,
// or after 30 s of real time with both sticks at rest: buttons and triggers alone do not keep it connected, so a
// pad lying on a trigger lets the menu cursor go.
#pragma once

#include "frame/Singleton.h"
#include "platform/event.h"
#include "platform/routine.h"

class InputControllerManager : public Singleton<InputControllerManager> {
public:
    static constexpr float kIdleSeconds = 30.0f;
    static constexpr float kPresenceCheckSeconds = 5.0f;
    static constexpr float kStickRestMagnitude = 0.25f;

    Event<> OnGamepadConnected;
    Event<> OnGamepadDisconnected;
    bool gamepadConnected = false;
    // Set by a screen while it is shown: the workshop, the settings screen, the tutorial's reward popup, the
    // reward-obtained popup, the garage and the main menu.
    bool enableWorkshopTabs = false;
    bool enableSettingsTabs = false;
    bool enableFTUEReward = false;
    bool enableMissionReward = false;
    bool enableGarageScroll = false;
    bool enableMenuSlider = false;
    bool gamepadAction = false;   // a control was actuated since the last disconnection
    float timer = kIdleSeconds;   // idle real seconds left

    // Only while a gamepad is connected: starts (true) or stops the menu cursor of the scene.
    void EnableCursor(bool enable);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    Routine PresenceCheck();
    void NoteGamepadAction();
    void TrackIdleTime();
    void Disconnect();

    RoutineHandle presence;
};
