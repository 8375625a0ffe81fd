// The card that ends a mission: a well-done message (with confetti when the caller asks for it), or a try-again
// message with accept and decline buttons whose answer reaches the caller after the card has gone.
#pragma once

#include <string>
#include <string_view>

#include "platform/particles.h"
#include "platform/run_wide_state.h"
#include "tutorial/screens/UIMissionRetryButton.h"
#include "tutorial/screens/UIMissionScreen.h"

namespace ZUNO::FTUE {

class UIMissionOutro : public UIMissionScreen {
public:
    static inline bool confettiEnable = false;
    static void ResetForNewRun() { confettiEnable = false; }
    TORVANE_RUN_WIDE_STATE(UIMissionOutro);

    void Show(std::function<void()> onFinish) override;
    // `onFinish` receives true for a retry, false for a decline.
    void ShowWithRetry(std::function<void(bool)> onFinish);
    // Called by the card's animation at the moment the confetti should burst.
    void ThrowConfetti();
    // The animation events of the card's clips, by operation name.
    bool OnMessage(std::string_view message) override;
    void OnOUTSequenceCompleted() override;

    std::string winKey = "str_mission_well_done";
    std::string tryAgainKey = "str_mission_try_again_text";
    Ref<ParticleSystem> psConfetti;
    Ref<UIMissionRetryButton> retrybutton;
    bool retry = false;

private:
    void Answer(bool accepted);

    std::function<void(bool)> pendingRetry;
};

}  // namespace ZUNO::FTUE
