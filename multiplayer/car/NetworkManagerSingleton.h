// Keeps one network-manager object: the first one created is the instance, a later one destroys itself.
#pragma once

#include "platform/component.h"
#include "platform/run_wide_state.h"

class NetworkManagerSingleton : public Component {
public:
    static inline NetworkManagerSingleton* instance = nullptr;
    static void ResetForNewRun() { instance = nullptr; }
    TORVANE_RUN_WIDE_STATE(NetworkManagerSingleton);

protected:
    void Awake() override;
    void OnDestroy() override;
};
