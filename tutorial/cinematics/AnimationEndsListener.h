// A behaviour on the states of the cinematic camera's fly-over: when the animation leaves such a state, the
// listener reports which animator it was, so the zone cinematic can tell its own camera's end from any other.
// One listener serves every animator that runs its controller.
#pragma once

#include "platform/animator.h"
#include "platform/event.h"

class AnimationEndsListener : public StateMachineBehaviour {
public:
    static inline Event<Animator*> OnAnimationFinished;

    void OnStateExit(Animator& animator, const AnimatorStateInfo& state) override;
};
