// Moves the 3D anchored position of its target. An overshooting curve moves it past the target.
#pragma once

#include "platform/math.h"
#include "ui/animation/ZavUIFX_Tween.h"

class ZavUIFX_TweenPosition_Simple : public ZavUIFX_Tween {
public:
    void PlayAnimation() override;
    void AnimationIteration(float deltaTime) override;

    AnimationCurve animationCurve = DefaultCurve();
    float animationTime = 1.0f;
    Vector3 originalPosition;
    Vector3 targetPosition;
    float currentAnimationProgress = 0.0f;
    Vector3 currenTargetPosition;

private:
    void Write(Vector3 value) const;
};
