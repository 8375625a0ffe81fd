// Turns its object about its local vertical axis at a speed set from a slider (degrees per second).
#pragma once

#include "platform/component.h"
#include "platform/object.h"

class Slider;

class CamRotatorPreview : public Component {
public:
    float speed = 0.0f;
    Ref<Slider> slider;

    void OnSliderChanged();

protected:
    void Update() override;
};
