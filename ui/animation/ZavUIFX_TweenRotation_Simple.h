// Turns its target's local Euler angles (degrees).
#pragma once

#include "platform/math.h"
#include "ui/animation/ZavUIFX_Tween.h"

class ZavUIFX_TweenRotation_Simple : public ZavUIFX_Tween {
public:
    void PlayAnimation() override;
    void AnimationIteration(float deltaTime) override;

    AnimationCurve animationCurve = DefaultCurve();
    float animationTime = 1.0f;
    Vector3 originalRotation;
    // May lie outside 0 to 360 to choose the direction or add full turns.
    Vector3 targetRotation;
    // The raw curve value of the last step; it stays there once the animation ends.
    float currentAnimationProgress = 0.0f;
    Vector3 currenTargetRotation;

private:
    void Write(Vector3 value) const;
};
