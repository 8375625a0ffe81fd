// The state behaviour on a garage door's open state: entering or leaving it reports the door's animator with
// the current value of its "Open" bool, which the door turns into showing or hiding its interior.
#pragma once

#include "platform/animator.h"
#include "platform/event.h"
#include "platform/run_wide_state.h"

class DoorTrigger : public StateMachineBehaviour {
public:
    static constexpr const char* kOpenParameter = "Open";
    static inline Event<Animator*, bool> DoorEvent;

    void OnStateEnter(Animator& animator, const AnimatorStateInfo& state) override;
    void OnStateExit(Animator& animator, const AnimatorStateInfo& state) override;

    static void ResetForNewRun() { DoorEvent.Clear(); }
    TORVANE_RUN_WIDE_STATE(DoorTrigger);

private:
    static void Report(Animator& animator);
};
