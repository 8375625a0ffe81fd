// Resizes its target (width and height).
#pragma once

#include "platform/math.h"
#include "ui/animation/ZavUIFX_Tween.h"

// The curve, the duration and the sizes are public fields that can be set per instance; Write is
// const, so it cannot assign any of them.
class ZavUIFX_TweenScaleWH : public ZavUIFX_Tween {
public:
    void PlayAnimation() override;
    void AnimationIteration(float deltaTime) override;

    AnimationCurve animationCurve = DefaultCurve();
    float animationTime = 1.0f;
    Vector2 originalScale;
    Vector2 targetScale;
    float currentScaleChangeFactor = 0.0f;
    Vector2 currentScaleChangeValue;

private:
    void Write(Vector2 value) const;
};
