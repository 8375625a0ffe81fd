/*
 * Turns a state's exit into the static event, naming its animator.
 */
#include "tutorial/cinematics/AnimationEndsListener.h"

void AnimationEndsListener::OnStateExit(Animator& animator, const AnimatorStateInfo& state)
{
    (void)state;
    OnAnimationFinished.Raise(&animator);
}
