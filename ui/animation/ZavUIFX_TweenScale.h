// Scales its target (local scale).
#pragma once

#include "platform/math.h"
#include "ui/animation/ZavUIFX_Tween.h"

class ZavUIFX_TweenScale : public ZavUIFX_Tween {
public:
    void PlayAnimation() override;
    void AnimationIteration(float deltaTime) override;

    // A curve that rises above 1 carries the scale past targetScale, and one that ends at 0 brings
    // it back towards originalScale.
    AnimationCurve animationCurve = DefaultCurve();
    float animationTime = 1.0f;
    Vector3 originalScale;
    Vector3 targetScale;
    float currentScaleChangeFactor = 0.0f;
    Vector3 currentScaleChangeValue;

private:
    void Write(Vector3 value) const;
};
