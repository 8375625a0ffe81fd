// The common signals of online play; here the flag that the online level has finished loading, which the
// networked cars wait for before they build their models.
#pragma once

#include "platform/run_wide_state.h"

class ClientMultiplayEntryPoint {
public:
    static inline bool IsLevelReady = false;

    static void ResetForNewRun() { IsLevelReady = false; }
    TORVANE_RUN_WIDE_STATE(ClientMultiplayEntryPoint);
};
