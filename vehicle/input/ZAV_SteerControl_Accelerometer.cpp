#include "vehicle/input/ZAV_SteerControl_Accelerometer.h"

#include "actionphase/hud/UIHUD.h"
#include "multiplayer/car/BasicControl.h"
#include "platform/engine.h"
#include "vehicle/input/InputReading.h"

void ZAV_SteerControl_Accelerometer::Start()
{
    ZAV_SteerControl::Start();
    if (!basicControl) basicControl = engine().FindObjectOfType<BasicControl>();
}

void ZAV_SteerControl_Accelerometer::UpdateAccelerometerControl()
{
    const Input* input = InputReading::Of(engine());
    const float tilt = input ? input->acceleration().x : 0.0f;
    steerValue = Mathf::Clamp(tilt * accelerometerFactor, -1.0f, 1.0f);
}

void ZAV_SteerControl_Accelerometer::Update()
{
    UIHUD* hud = uihud.get();
    if (!hud && !basicControl) return;
    RunSteerBase();
    UpdateAccelerometerControl();
    // The keyboard or gamepad wins while it steers at all. Online there is no HUD: the tilt goes to the online control.
    if (hud) hud->Steer_Update(directionValue != 0.0f ? directionValue : steerValue);
    if (basicControl) basicControl->Steer_Update(steerValue);
}
