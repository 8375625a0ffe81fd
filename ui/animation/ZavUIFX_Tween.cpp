/*
 * Plays on start if asked, and steps itself only while singleAnimation is set.
 */
#include "ui/animation/ZavUIFX_Tween.h"

#include "platform/engine.h"

void ZavUIFX_Tween::Start()
{
    if (playOnAwake) PlayAnimation();
}

void ZavUIFX_Tween::Update()
{
    if (canAnimate && singleAnimation) AnimationIteration(engine().time().unscaledDeltaTime());
}
