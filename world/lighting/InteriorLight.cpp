/*
 * Copies the car's front-light state to a renderer through FrontLightsChanged. Awake has to find
 * the car first, because OnEnable subscribes only when carStatus is set.
 */
#include "world/lighting/InteriorLight.h"

#include "platform/game_object.h"
#include "platform/renderer.h"
#include "vehicle/car/CarStatus_ActionPhase.h"

void InteriorLight::Awake()
{
    carStatus = GetComponentInParent<CarStatus_ActionPhase>();
    render = GetComponent<Renderer>();
}

void InteriorLight::OnEnable()
{
    if (!carStatus) return;
    // Removing first keeps a repeated enable from subscribing twice.
    carStatus->FrontLightsChanged.Remove(this, &InteriorLight::OnFrontLightsChanged);
    carStatus->FrontLightsChanged.Add(this, &InteriorLight::OnFrontLightsChanged);
}

void InteriorLight::OnDisable()
{
    if (carStatus) carStatus->FrontLightsChanged.Remove(this, &InteriorLight::OnFrontLightsChanged);
}

void InteriorLight::OnFrontLightsChanged(bool state)
{
    if (render) render->SetEnabled(state);
}
