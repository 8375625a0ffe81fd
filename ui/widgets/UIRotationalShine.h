// A shine that turns and pulses its alpha between minAlpha and 1 on real time while animating.
#pragma once

#include "platform/canvas.h"
#include "platform/component.h"
#include "platform/math.h"
#include "platform/rect_transform.h"

class UIRotationalShine : public Component {
public:
    void Animate(bool animate) { animating = animate; }

    float rotationSpeed = 0.0f;
    float fadeSpeed = 0.0f;
    float minAlpha = 0.0f;
    Ref<RectTransform> rectTransform;
    Ref<CanvasGroup> canvasGroup;
    bool animating = false;
    Vector3 rotation;
    bool fadingOut = true;

protected:
    void Awake() override;
    void Update() override;
};
