// Tweens the colour of an image.
#pragma once

#include "platform/color.h"
#include "platform/ui_graphics.h"
#include "ui/animation/ZavUIFX_Tween.h"

class ZavUIFX_TweenColor : public ZavUIFX_Tween {
public:
    void PlayAnimation() override;
    void AnimationIteration(float deltaTime) override;

    AnimationCurve animationCurve = DefaultCurve();
    // With zero or less the first step already counts as finished, so the curve is never evaluated
    // and no division by zero happens.
    float animationTime = 1.0f;
    Color originalColor;
    Color targetColor;
    float currentChangeFactor = 0.0f;
    // The last colour a step computed; the initial colour written on play or on a loop is not
    // recorded here.
    Color currentColorChangeValue;
    Ref<Image> UIImageComponent;

protected:
    void Awake() override;
    void Start() override;

private:
    void TakeImage();
    void WriteColor(Color color) const;
};
