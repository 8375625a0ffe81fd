// The navigation manager of a scene the first-time tutorial runs in: Back and Escape stay locked until a
// tutorial step allows them, Escape is taken once per two seconds and, with no popup open, is handed to the
// tutorial instead of navigating, and the promotional popups that would interrupt a new player are refused.
#pragma once

#include <string>
#include <vector>

#include "platform/event.h"
#include "platform/run_wide_state.h"
#include "ui/navigation/UINavigationManager.h"

namespace ZUNO::FTUE {

class UINavManagerFTUE : public UINavigationManager {
public:
    static constexpr float kCooldownSeconds = 2.0f;

    // Raised by Escape while no popup is open.
    static inline Event<> OnBackFtue;
    static void ResetForNewRun() { OnBackFtue.Clear(); }
    TORVANE_RUN_WIDE_STATE(UINavManagerFTUE);

    UINavManagerFTUE();

    void Back() override;
    // Also restarts the Escape cooldown.
    void SetEnableBack(bool enable);
    bool CheckEnableBack() const { return enableBack; }
    // A popup of a refused type (exact run-time type) is dropped.
    void _ShowPopUp(NavPopUp* popUp) override;

    bool enableBack = false;
    float cooldown = 0.0f;
    std::vector<std::string> popUpsNotAllowed;

protected:
    // Replaces the base manager's Escape handling.
    void Update() override;
};

}  // namespace ZUNO::FTUE
