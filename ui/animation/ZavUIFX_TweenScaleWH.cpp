/*
 * Runs the shared step on 2D vectors and writes the target's size delta; despite the field names,
 * the local scale is not touched.
 */
#include "ui/animation/ZavUIFX_TweenScaleWH.h"

#include "platform/rect_transform.h"

void ZavUIFX_TweenScaleWH::Write(Vector2 value) const
{
    if (animationTarget) animationTarget->SetSizeDelta(value);
}

void ZavUIFX_TweenScaleWH::PlayAnimation()
{
    Begin([this] { Write(originalScale); });
}

void ZavUIFX_TweenScaleWH::AnimationIteration(float deltaTime)
{
    // A width from 100 to 200 is written as 125 at a curve value of 0.25.
    Iterate(deltaTime, animationTime, animationCurve,
            originalScale, targetScale, currentScaleChangeFactor, currentScaleChangeValue, false,
            [this](Vector2 value) { Write(value); });
}
