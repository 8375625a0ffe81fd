// The gamepad and input-controller manager, as far as the interface needs it today: whether the gamepad's
// virtual cursor should show. The gamepad, its cursor device and the per-screen switches come with the driving
// controls work.
#pragma once

#include "frame/Singleton.h"

class InputControllerManager : public Singleton<InputControllerManager> {
public:
    void EnableCursor(bool enabled) { cursorEnabled = enabled; }

    bool cursorEnabled = true;
};
