// Sizes the driven car's sphere trigger, inside which world props spawn, from the graphics profile.
#pragma once

#include "platform/component.h"

class Car_PropSphereDetection : public Component {
public:
    static constexpr int kPropDetectionLayer = 25;

    void OnPerformanceProfileChanged();

protected:
    void OnEnable() override;
    void OnDisable() override;
};
