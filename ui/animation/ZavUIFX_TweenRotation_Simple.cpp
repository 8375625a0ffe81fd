/*
 * Runs the shared step on Euler angles, each axis as a plain number and not as the shortest turn.
 */
#include "ui/animation/ZavUIFX_TweenRotation_Simple.h"

#include "platform/rect_transform.h"
#include "platform/transform.h"

void ZavUIFX_TweenRotation_Simple::Write(Vector3 value) const
{
    if (animationTarget) animationTarget->transform().SetLocalEulerAngles(value);
}

void ZavUIFX_TweenRotation_Simple::PlayAnimation()
{
    Begin([this] { Write(originalRotation); });
}

void ZavUIFX_TweenRotation_Simple::AnimationIteration(float deltaTime)
{
    // From 350 to 10 the halfway value is 180, the long way round; a target of 370 goes through
    // 360.
    Iterate(deltaTime, animationTime, animationCurve,
            originalRotation, targetRotation, currentAnimationProgress, currenTargetRotation, false,
            [this](Vector3 value) { Write(value); });
}
