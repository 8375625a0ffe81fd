// The reward popup of the driving scene, as far as the gamepad closes it: its skip button and its hide step.
// While it is on screen it tells the gamepad that a reward popup waits, so the south button can skip it. What it
// shows (the rewarded car or skin and its miniature) comes with the reward popups.
#pragma once

#include "platform/run_wide_state.h"
#include "platform/ui_widgets.h"
#include "ui/navigation/NavPopUp.h"

class AdvancedRewardPopUp : public NavPopUp {
public:
    // Closes the popup: the skip button lets go of its listeners, taps are on again, the navigator goes back and
    // the blank backdrop screen leaves the back stack.
    void Hide();

    static bool IsSowing() { return isSowing; }
    static void ResetForNewRun() { isSowing = false; }
    TORVANE_RUN_WIDE_STATE(AdvancedRewardPopUp);

    Ref<Button> skipButton;

protected:
    void ConfigurePostShow(PopUpCallback callback) override;
    void ConfigurePreHide(PopUpCallback callback) override;

private:
    static inline bool isSowing = false;
};
