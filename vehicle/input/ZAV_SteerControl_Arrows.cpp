/*
 * Steers by on-screen arrows alongside the shared keyboard and gamepad steering. Button events set
 * flags, Update ramps directionValueArrows from them, and one of the two values goes to the HUD
 * each frame. The two ramps stay separate, so neither source disturbs the other's progress.
 */
#include "vehicle/input/ZAV_SteerControl_Arrows.h"

#include "actionphase/hud/UIHUD.h"
#include "platform/ui_graphics.h"
#include "vehicle/input/InputReading.h"

namespace {
constexpr float kArrowRate = 2.0f;   // per second, the touch arrows and, once they run, every steering ramp
}

// Runs on each enable and puts back the rate that Update overwrites.
void ZAV_SteerControl_Arrows::UpdateSteeringSettings()
{
    directionSensibility = 3.0f;
    directionGravity = 3.5f;
}

void ZAV_SteerControl_Arrows::OnEnable()
{
    UpdateSteeringSettings();
    if (UIHUD* hud = uihud.get()) hud->OnSteerInputChange.Add(this, &ZAV_SteerControl_Arrows::OnSteerInputHUDChange);
}

void ZAV_SteerControl_Arrows::OnDisable()
{
    if (UIHUD* hud = uihud.get()) {
        hud->OnSteerInputChange.Remove(this, &ZAV_SteerControl_Arrows::OnSteerInputHUDChange);
    }
}

bool ZAV_SteerControl_Arrows::DeviceHasTouch() const
{
    return InputReading::DeviceHasTouch(engine());
}

void ZAV_SteerControl_Arrows::Steer_RightPressed(Image* image)
{
    rightPressed = true;
    if (image) image->SetColor(pressed_color);
}

void ZAV_SteerControl_Arrows::Steer_LeftPressed(Image* image)
{
    leftPressed = true;
    if (image) image->SetColor(pressed_color);
}

void ZAV_SteerControl_Arrows::Steer_RightReleased(Image* image)
{
    rightPressed = false;
    if (image) image->SetColor(released_color);
}

void ZAV_SteerControl_Arrows::Steer_LeftReleased(Image* image)
{
    leftPressed = false;
    if (image) image->SetColor(released_color);
}

void ZAV_SteerControl_Arrows::Steer_RightPressed_Touch(Image* image)
{
    if (DeviceHasTouch()) Steer_RightPressed(image);
}

void ZAV_SteerControl_Arrows::Steer_LeftPressed_Touch(Image* image)
{
    if (DeviceHasTouch()) Steer_LeftPressed(image);
}

// Clearing both flags makes steering resume with no arrow held, even if a release was missed while
// it was off.
void ZAV_SteerControl_Arrows::OnSteerInputHUDChange(bool enabled)
{
    if (!enabled) return;
    rightPressed = false;
    leftPressed = false;
}

void ZAV_SteerControl_Arrows::Update()
{
    UIHUD* hud = uihud.get();
    if (!hud) return;
    RunSteerBase();
    // Set after RunSteerBase, so it counts from the next frame on; the first frame after enabling
    // still uses the rate set before.
    directionSensibility = kArrowRate;
    const float dt = FrameDelta();
    if (rightPressed) directionValueArrows += kArrowRate * dt;
    if (leftPressed) directionValueArrows -= kArrowRate * dt;
    // With both arrows held the steps cancel and the value stays put; with neither, full lock
    // returns to centre in about 0.29 s at 3.5 per second.
    if (!rightPressed && !leftPressed) directionValueArrows = LinearToZero(directionValueArrows, directionGravity);
    directionValueArrows = Mathf::Clamp(directionValueArrows, -1.0f, 1.0f);
    // The arrows take over only once directionValue is exactly 0, so a released key first has to
    // run back to centre.
    hud->Steer_Update(directionValue != 0.0f ? directionValue : directionValueArrows);
}
