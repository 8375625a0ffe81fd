// A spinner turning at a steady rate of game time (negative: clockwise).
#pragma once

#include "platform/component.h"
#include "platform/math.h"
#include "platform/rect_transform.h"

class UILoadingSpinner : public Component {
public:
    Ref<RectTransform> rectTransform;
    float speed = -100.0f;   // degrees per second
    Vector3 rotation;

protected:
    void Update() override;
};
