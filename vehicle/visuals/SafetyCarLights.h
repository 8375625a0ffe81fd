// A safety-car light bar: while the car's front lights are on, its sequence lights chase one after another
// every sequenceFrequency seconds; switching the lights off stops the chase and darkens the bar. The throttle
// (green) and brake (red) states have their blink, but nothing drives the car into them.
#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/object.h"
#include "platform/routine.h"

class CarStatus_ActionPhase;
class GameObject;
class ZAV_CarInput;

class SafetyCarLights : public Component {
public:
    enum class LightState { NONE = -1, IDLE = 0, GAS_UP = 1, BREAK_UP = 2 };

    Ref<GameObject> greenLight;
    Ref<GameObject> redLight;
    std::vector<Ref<GameObject>> secuenceLights;   // in chase order
    Ref<ZAV_CarInput> _carInput;
    float solidColorFrequency = 0.2f;
    float sequenceFrequency = 0.1f;
    Ref<CarStatus_ActionPhase> _carStatus;
    bool _shouldEnable = false;
    bool _isSequenceActive = false;
    LightState currentState = LightState::NONE;
    Ref<GameObject> lastLight;

    void FrontLightsChanged(bool on) { _shouldEnable = on; }

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    Routine Chase();
    void SwitchAllOff();
};
