/*
 * Runs the shared step on 3D vectors and writes the local scale, three axes at a time; playing
 * puts the original scale back first.
 */
#include "ui/animation/ZavUIFX_TweenScale.h"

#include "platform/rect_transform.h"
#include "platform/transform.h"

void ZavUIFX_TweenScale::Write(Vector3 value) const
{
    if (animationTarget) animationTarget->transform().SetLocalScale(value);
}

void ZavUIFX_TweenScale::PlayAnimation()
{
    Begin([this] { Write(originalScale); });
}

void ZavUIFX_TweenScale::AnimationIteration(float deltaTime)
{
    // From 1 to 1.2, a curve value of 1.5 gives a scale of 1.3.
    Iterate(deltaTime, animationTime, animationCurve,
            originalScale, targetScale, currentScaleChangeFactor, currentScaleChangeValue, false,
            [this](Vector3 value) { Write(value); });
}
