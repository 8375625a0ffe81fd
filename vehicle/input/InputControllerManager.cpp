/*
 * Decides from actual use when a gamepad is connected and tells the pad controllers by events.
 * Update marks the first use and counts idle time, while a routine turns the mark into a
 * connection. Both work in real time, so a stopped game does not hold them up.
 */
#include "vehicle/input/InputControllerManager.h"

#include "platform/engine.h"
#include "vehicle/input/InputReading.h"
#include "vehicle/input/MenuPadController.h"

void InputControllerManager::EnableCursor(bool enable)
{
    if (!gamepadConnected) return;
    MenuPadController* cursor = engine().FindObjectOfType<MenuPadController>();
    if (!cursor) return;
    if (enable) {
        cursor->Init();
    } else {
        cursor->Disable();
    }
}

void InputControllerManager::OnEnable()
{
    presence = StartRoutine(PresenceCheck());
}

void InputControllerManager::OnDisable()
{
    StopRoutine(presence);
}

Routine InputControllerManager::PresenceCheck()
{
    for (;;) {
        // The first check runs as soon as the routine starts. The flag is set before the event
        // because MenuPadController::Init refuses to start without it.
        if (!gamepadConnected && gamepadAction) {
            gamepadConnected = true;
            timer = kIdleSeconds;
            OnGamepadConnected.Raise();
        }
        co_await WaitForSecondsRealtime{kPresenceCheckSeconds};
    }
}

void InputControllerManager::Update()
{
    NoteGamepadAction();
    if (gamepadConnected) TrackIdleTime();
}

void InputControllerManager::NoteGamepadAction()
{
    if (gamepadAction) return;
    const Gamepad* pad = InputReading::CurrentGamepad(engine());
    if (pad && pad->anyControlActuated()) gamepadAction = true;
}

void InputControllerManager::TrackIdleTime()
{
    const Gamepad* pad = InputReading::CurrentGamepad(engine());
    if (!pad) {
        Disconnect();
        return;
    }
    const bool sticksAtRest = pad->leftStick().magnitude() < kStickRestMagnitude &&
                              pad->rightStick().magnitude() < kStickRestMagnitude;
    // One stick at 0.25 or more refills the whole 30 seconds; with both at 0.2 the time keeps
    // running down.
    if (!sticksAtRest) {
        timer = kIdleSeconds;
        return;
    }
    timer -= engine().time().unscaledDeltaTime();
    if (timer <= 0.0f) Disconnect();
}

void InputControllerManager::Disconnect()
{
    gamepadConnected = false;
    // Clearing the mark means that a control must be actuated again before the next check can
    // reconnect.
    gamepadAction = false;
    OnGamepadDisconnected.Raise();
}
