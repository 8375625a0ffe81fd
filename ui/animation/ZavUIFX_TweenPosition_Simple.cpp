/*
 * Runs the shared step on 3D vectors and writes the anchored position; with no target the time
 * still advances and the write is skipped.
 */
#include "ui/animation/ZavUIFX_TweenPosition_Simple.h"

#include "platform/rect_transform.h"

void ZavUIFX_TweenPosition_Simple::Write(Vector3 value) const
{
    if (animationTarget) animationTarget->SetAnchoredPosition3D(value);
}

void ZavUIFX_TweenPosition_Simple::PlayAnimation()
{
    Begin([this] { Write(originalPosition); });
}

void ZavUIFX_TweenPosition_Simple::AnimationIteration(float deltaTime)
{
    // With the default curve, x going from 0 to 100 is written as 50 at half time.
    Iterate(deltaTime, animationTime, animationCurve,
            originalPosition, targetPosition, currentAnimationProgress, currenTargetPosition, false,
            [this](Vector3 value) { Write(value); });
}
