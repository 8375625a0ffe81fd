// The mission board's events, as the driving HUD follows them.
#pragma once

#include "platform/event.h"
#include "platform/run_wide_state.h"

class UIMissionBoard {
public:
    // Raised when the board's hide has ended.
    static inline Event<> sequenceHidden;

    static void ResetForNewRun() { sequenceHidden.Clear(); }
    TORVANE_RUN_WIDE_STATE(UIMissionBoard);
};
