// A value that runs from StartPoint towards EndPoint on scaled time, without stopping, while the animation is
// on. No shader value is driven by it yet.
#pragma once

#include "platform/component.h"
#include "platform/game_object.h"

class ZAV_WhiteVeilBackground_VFX : public Component {
public:
    void BeginAnimation();
    void StopAnimation();
    void ResetAnimation() { StopAnimation(); }
    void ApplyShaderValues(float value) { (void)value; }

    Ref<GameObject> VisualElementReference;
    float veilTransitionProgress = 0.0f;
    float AnimationRate = 0.0f;
    float StartPoint = 0.0f;
    float EndPoint = 0.0f;
    bool beginAnimation = false;
    float AnimationTarget = 0.0f;
    float AnimationState = 0.0f;
    float direction = 1.0f;

protected:
    void Update() override;
};
