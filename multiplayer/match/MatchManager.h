// The match manager as the rest of the game hears it: the player asked for a quick or a private match, or the
// lobby reported an error.
#pragma once

#include <string>

#include "platform/event.h"
#include "platform/run_wide_state.h"

class MatchManager {
public:
    static inline Event<> OnQuickMatch;
    static inline Event<> OnJoinMatch;
    static inline Event<std::string, std::string> OnLobbyError;   // (placement, reason)

    static void ResetForNewRun()
    {
        OnQuickMatch.Clear();
        OnJoinMatch.Clear();
        OnLobbyError.Clear();
    }
    TORVANE_RUN_WIDE_STATE(MatchManager);
};
