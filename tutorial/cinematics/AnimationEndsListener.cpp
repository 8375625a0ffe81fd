#include "tutorial/cinematics/AnimationEndsListener.h"

void AnimationEndsListener::OnStateExit(FlyOverAnimator& animator) { OnAnimationFinished.Raise(&animator); }
