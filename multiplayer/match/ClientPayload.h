// Holds the local player's online data for the whole run: the first one created becomes the instance and
// survives scene loads; a later one destroys itself.
#pragma once

#include <memory>

#include "multiplayer/match/UserConnectionData.h"
#include "platform/component.h"
#include "platform/run_wide_state.h"

class ClientPayload : public Component {
public:
    static inline ClientPayload* instance = nullptr;
    static void ResetForNewRun() { instance = nullptr; }
    TORVANE_RUN_WIDE_STATE(ClientPayload);

    std::unique_ptr<UserConnectionData> userConnectionData;

protected:
    void Awake() override;
    void OnDestroy() override;
};
