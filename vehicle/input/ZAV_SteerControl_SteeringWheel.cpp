/*
 * Passes the steering value on to the HUD; without one the value is dropped.
 */
#include "vehicle/input/ZAV_SteerControl_SteeringWheel.h"

#include "actionphase/hud/UIHUD.h"

void ZAV_SteerControl_SteeringWheel::Steer_Update(float value)
{
    if (UIHUD* hud = uihud.get()) hud->Steer_Update(value);
}
