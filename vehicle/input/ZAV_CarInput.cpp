/*
 * Implements the shared base of car input: the gate on the physics step, the reset of the four
 * inputs and the common switch for all controls.
 */
#include "vehicle/input/ZAV_CarInput.h"

#include "actionphase/hud/UIHUD.h"
#include "platform/game_object.h"
#include "ui/navigation/UINavigationManager.h"
#include "vehicle/car/CarStatus_ActionPhase.h"

void ZAV_CarInput::Awake()
{
    carStatus = GetComponent<CarStatus_ActionPhase>();
    // The flag is static, so without this it would carry over from the previous car.
    usingDriftMode = false;
}

void ZAV_CarInput::FixedUpdate()
{
    if (isActive) ApplyInput();
}

void ZAV_CarInput::ResetInput()
{
    steerInput = 0.0f;
    forwardInput = 0.0f;
    reverseInput = 0.0f;
    handBrakeInput = 0.0f;
}

void ZAV_CarInput::SetAllControlls(bool state)
{
    UINavigationManager* navigation = UINavigationManager::instance();
    // Without a navigation manager or HUD the flags below still change; only the touch buttons are
    // skipped.
    UIHUD* hud = navigation ? navigation->GetScreen<UIHUD>() : nullptr;
    isActive = state;
    forwardIsActive = state;
    if (hud) hud->ToggleForwardInputEnable(state);
    brakeIsActive = state;
    if (hud) hud->ToggleBrakeInputEnable(state);
    handBrakeIsActive = state;
    if (hud) hud->ToggleHandBrakeInputEnable(state);
    steerIsActive = state;
    if (hud) hud->ToggleSteerInputEnable(state);
    reverseIsActive = state;
}
