// The car's interior light: on exactly while the car's front lights are.
#pragma once

#include "platform/component.h"
#include "platform/object.h"

class CarStatus_ActionPhase;
class Renderer;

class InteriorLight : public Component {
public:
    Ref<CarStatus_ActionPhase> carStatus;
    Ref<Renderer> render;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnFrontLightsChanged(bool state);
};
