// Fades the alpha of an image (its colour's r, g and b stay). The written alpha uses the curve clamped to 0..1,
// so an overshooting curve stops at the target alpha.
#pragma once

#include "platform/ui_graphics.h"
#include "ui/animation/ZavUIFX_Tween.h"

class ZavUIFX_TweenAlpha : public ZavUIFX_Tween {
public:
    void PlayAnimation() override;
    void AnimationIteration(float deltaTime) override;

    AnimationCurve animationCurve = DefaultCurve();
    float animationTime = 1.0f;
    float originalAlpha = 0.0f;
    float targetAlpha = 0.0f;
    float currentChangeFactor = 0.0f;
    float currentAlphaChangeValue = 0.0f;
    Ref<Image> UIImageComponent;

protected:
    void Start() override;

private:
    void WriteAlpha(float alpha) const;
};
