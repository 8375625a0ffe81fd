// A police-style light bar: each step's lamp lights for its time in turn, looping without end. On the driven
// car it runs only while the front lights are on (off pauses it dark, on resumes it where it stopped); on any
// other car it runs at once.
#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/object.h"
#include "platform/renderer.h"
#include "platform/tween_sequence.h"

class CarStatus;

class PoliceLights : public Component {
public:
    struct LightStep {
        Ref<Renderer> light;
        float time = 0.1f;   // s
    };

    std::vector<LightStep> lightSteps;
    Sequence lightSeq;
    Ref<CarStatus> carStatus;

    void FrontLightsChanged(bool on);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Build();
    void SwitchAllOff();
};
