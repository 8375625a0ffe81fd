// The remote switch of the driving HUD's store-access icon: a few frames after the HUD comes up, the icon shows
// exactly when "abtest_hud_icon_present" says so (an icon already hidden is left alone). While the countdown
// toast before an interstitial is shown, the icon's button takes no taps.
#pragma once

#include "platform/component.h"
#include "platform/event.h"
#include "platform/game_object.h"
#include "platform/object.h"
#include "platform/routine.h"
#include "platform/run_wide_state.h"

class Button;
class NavToast;

class DisableHUDRemoteConfig : public Component {
public:
    static constexpr int kCheckDelayFrames = 4;

    Ref<GameObject> objetToDisable;   // the store-access icon
    Ref<Button> hudButton;

    static inline Event<> buttonDisabled;
    static inline Event<> buttonEnabled;
    static void ResetForNewRun()
    {
        buttonDisabled.Clear();
        buttonEnabled.Clear();
    }
    TORVANE_RUN_WIDE_STATE(DisableHUDRemoteConfig);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Routine CheckAfterFrames();
    void ApplyRemoteSwitch();
    void OnToastShowed(NavToast* toast);
    void OnToastHidden(NavToast* toast);
    void SetButtonInteractable(NavToast* toast, bool interactable);
};
