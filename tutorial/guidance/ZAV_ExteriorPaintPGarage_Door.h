// The drive-in garage door of the world. It opens for the player's car only while its static predicate is unset
// or answers true: the driving scene forbids it online, a challenge run while a challenge is initialised.
#pragma once

#include <functional>

#include "platform/component.h"
#include "platform/run_wide_state.h"

class ZAV_ExteriorPaintPGarage_Door : public Component {
public:
    static inline std::function<bool()> canOpen;
    static bool DoorMayOpen() { return !canOpen || canOpen(); }
    static void ResetForNewRun() { canOpen = nullptr; }
    TORVANE_RUN_WIDE_STATE(ZAV_ExteriorPaintPGarage_Door);
};
