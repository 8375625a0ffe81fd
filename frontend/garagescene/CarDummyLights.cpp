/*
 * Reads the day and night state when CheckLights is called and passes it on to the light object
 * and the flares below this one.
 */
#include "frontend/garagescene/CarDummyLights.h"

#include "platform/game_object.h"
#include "world/lighting/DayNightManagerHD.h"
#include "world/lighting/FrontFlareLight.h"

void CarDummyLights::SetFrontLights(bool state)
{
    if (GameObject* lights = lightsObject.get()) lights->SetActive(state);
    // The argument takes in inactive children, so hidden flares keep in step.
    for (FrontFlareLight* flare : gameObject().GetComponentsInChildren<FrontFlareLight>(true)) {
        flare->OnFrontLightsChanged(state);
    }
}

void CarDummyLights::CheckLights()
{
    switch (DayNightManagerHD::GetState()) {
    case DayNightManagerHD::DayNightState::Day: SetFrontLights(false); break;
    case DayNightManagerHD::DayNightState::Night: SetFrontLights(true); break;
    default: break;
    }
}
