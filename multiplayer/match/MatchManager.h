// Turns the entry popup's two buttons into searches: a quick match in the default queue and a private match
// with a six-character room code of this hour. Announces the kind of search, refuses bad codes, and hands the
// search to the online-match client. Lives for the run once created.
#pragma once

#include <string>

#include "platform/component.h"
#include "platform/event.h"
#include "platform/object.h"
#include "platform/run_wide_state.h"

class ClientMultiplayEntryPoint;

class MatchManager : public Component {
public:
    static constexpr std::size_t kCodeLength = 6;

    static inline MatchManager* instance = nullptr;
    static inline Event<> OnQuickMatch;
    static inline Event<> OnJoinMatch;
    static inline Event<std::string, std::string> OnLobbyError;   // placement, reason

    static void ResetForNewRun()
    {
        instance = nullptr;
        OnQuickMatch.Clear();
        OnJoinMatch.Clear();
        OnLobbyError.Clear();
    }
    TORVANE_RUN_WIDE_STATE(MatchManager);

    ClientMultiplayEntryPoint* clientManager = nullptr;

    void QuickMatch();
    void JoinPrivateGame(const std::string& pass);
    bool GetClientEntryPoint();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};
