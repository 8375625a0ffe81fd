// A behaviour on the states of the cinematic camera's fly-over: when the animation leaves such a state, the
// listener reports which animation controller it was, so the zone cinematic can tell its own camera's end from
// any other.
#pragma once

#include "platform/event.h"

class FlyOverAnimator;

class AnimationEndsListener {
public:
    static inline Event<FlyOverAnimator*> OnAnimationFinished;

    void OnStateExit(FlyOverAnimator& animator);
};
