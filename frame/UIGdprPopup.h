// The tracking flow's explanation popup: a localised body and a continue control that answers it and removes
// the popup.
#pragma once

#include "platform/component.h"
#include "platform/event.h"
#include "platform/object.h"
#include "platform/run_wide_state.h"
#include "platform/ui_text.h"

namespace ZUNO::Idfa {

class UIGdprPopup : public Component {
public:
    static constexpr const char* kBodyKey = "str_pop_up_pre_idfa_info";

    static inline Event<> OnIDFACustomPopupAnswered;
    static void ResetForNewRun() { OnIDFACustomPopupAnswered.Clear(); }
    TORVANE_RUN_WIDE_STATE(UIGdprPopup);

    // The continue control.
    void NextPressed();

    Ref<Text> _bodyCustomPopupTMP;

protected:
    void Awake() override;
};

}  // namespace ZUNO::Idfa
