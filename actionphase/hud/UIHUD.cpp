#include "actionphase/hud/UIHUD.h"

#include "actionphase/driving/ActionPhaseLogic.h"
#include "frame/AnalyticsConversor.h"
#include "platform/game_object.h"
#include "playerdata/ManagerPlayerData.h"
#include "playerdata/PlayerInfo_DAO.h"
#include "ui/animation/ZAV_Fade.h"
#include "ui/navigation/UINavigationManager.h"
#include "ui/widgets/CustomMultiToggle.h"
#include "vehicle/car/CarStatus_ActionPhase.h"
#include "vehicle/input/IngamePadController.h"
#include "vehicle/input/InputControllerManager.h"
#include "vehicle/input/ZAV_CarInput.h"
#include "vehicle/input/ZAV_SteerControl_Accelerometer.h"
#include "vehicle/input/ZAV_SteerControl_SteeringWheel.h"

namespace {
PlayerInfo_DAO* PlayerRecord()
{
    const ManagerPlayerData* playerData = ManagerPlayerData::instance();
    return playerData ? playerData->profilePlayerInfo->playerPersistentData : nullptr;
}
}  // namespace

ZAV_CarInput* UIHUD::carInput() const
{
    return _carInput.get();
}

void UIHUD::OnEnable()
{
    ActionPhaseLogic::NewCarInput.Remove(this, &UIHUD::CarInputChange);
    ActionPhaseLogic::NewCarInput.Add(this, &UIHUD::CarInputChange);
}

void UIHUD::OnDisable()
{
    ActionPhaseLogic::NewCarInput.Remove(this, &UIHUD::CarInputChange);
    IngamePadController::isInHud = false;
}

void UIHUD::ConfigurePostShow(ScreenCallback callback)
{
    IngamePadController::isInHud = true;
    if (InputControllerManager* input = InputControllerManager::instance()) input->EnableCursor(false);
    NavScreen::ConfigurePostShow(std::move(callback));
}

void UIHUD::ConfigurePreHide(ScreenCallback callback)
{
    IngamePadController::isInHud = false;
    NavScreen::ConfigurePreHide(std::move(callback));
}

void UIHUD::CarInputChange(ZAV_CarInput* input)
{
    _carInput = input;
    if (CustomMultiToggle* drift = driftButton.get()) drift->ActivateOption(0);
    driftActived = true;
}

// ---- relays: the value is kept even while no car is attached ----

void UIHUD::Steer_Update(float value)
{
    steerVal = value;
    if (ZAV_CarInput* input = _carInput.get()) input->Steer_Update(value);
}

void UIHUD::Gas_Update(float value)
{
    gasVal = value;
    if (ZAV_CarInput* input = _carInput.get()) input->Gas_Update(value);
}

void UIHUD::Brake_Update(float value)
{
    brakeVal = value;
    if (ZAV_CarInput* input = _carInput.get()) input->Brake_Update(value);
}

void UIHUD::HandBrake_Update(float value)
{
    if (ZAV_CarInput* input = _carInput.get()) input->HandBrake_Update(value);
}

// ---- tap targets ----

void UIHUD::SetRaycastTargets(const std::vector<Ref<Image>>& images, bool state)
{
    for (const Ref<Image>& image : images) {
        if (Image* present = image.get()) present->SetRaycastTarget(state);
    }
}

void UIHUD::ToggleForwardInputEnable(bool state)
{
    SetRaycastTargets(throthleButtonsRaycast, state);
    OnForwardInputChange.Raise(state);
}

void UIHUD::ToggleBrakeInputEnable(bool state)
{
    SetRaycastTargets(breakButtonsRaycast, state);
    OnBrakeInputChange.Raise(state);
}

void UIHUD::ToggleHandBrakeInputEnable(bool state)
{
    SetRaycastTargets(HandBreakButtonsRaycast, state);
    OnHandBrakeInputChange.Raise(state);
}

void UIHUD::ToggleSteerInputEnable(bool state)
{
    SetRaycastTargets(directionButtonsRaycast, state);
    OnSteerInputChange.Raise(state);
}

// ---- layout ----

void UIHUD::ConfigureScreen(SetUpCallback callback)
{
    CheckControlType();
    if (GameObject* meter = speedometer.get()) meter->SetActive(true);
    NavScreen::ConfigureScreen(std::move(callback));
}

void UIHUD::CheckControlType()
{
    if (const PlayerInfo_DAO* record = PlayerRecord()) controlType = record->controlType();
    const bool wheel = controlType == ControlType::Wheel;
    const bool tilt = controlType == ControlType::Accelerometer;
    if (ZAV_SteerControl_SteeringWheel* control = steerControlSteeringWheel.get()) control->EnableSteerControl(wheel);
    if (ZAV_SteerControl_Accelerometer* control = steerControlAccelerometer.get()) control->EnableSteerControl(tilt);
    if (GameObject* arrows = steerControlArrows.get()) arrows->SetActive(!wheel && !tilt);
}

// ---- buttons ----

void UIHUD::GoToPause()
{
    if (UINavigationManager* navigation = UINavigationManager::instance()) navigation->ToggleUserInput(false);
    ZAV_Fade::Start(Color(0.0f, 0.0f, 0.0f, 0.0f), 0.0f);
    ShowPause();
}

void UIHUD::ShowPause()
{
    if (!canShowPause || isBusyPausing) return;
    isBusyPausing = true;
    TriggerPause();
}

void UIHUD::TriggerPause()
{
    UINavigationManager* navigation = UINavigationManager::instance();
    if (navigation) navigation->ToggleUserInput(true);
    const ActionPhaseLogic* driver = ActionPhaseLogic::instance();
    const bool alreadyPaused = driver && driver->gameState == ActionPhaseLogic::GameState::Paused;
    if (navigation && !alreadyPaused) {
        const bool freeDriving = !driver || driver->gameState == ActionPhaseLogic::GameState::PlayMode;
        navigation->ShowScreen(freeDriving ? kPauseScreen : kPauseChallengeScreen);
    }
    isBusyPausing = false;
}

void UIHUD::ResetClick()
{
    if (ZAV_CarInput* input = _carInput.get()) input->RespawnBehaviour();
}

void UIHUD::RepairClick()
{
    ZAV_CarInput* input = _carInput.get();
    if (!input) return;
    Analytics_Repair_Button_Pressed.Raise();
    input->RepairBehaviour();
}

void UIHUD::ChangeCameraClick()
{
    ZAV_CarInput* input = _carInput.get();
    if (!input) return;
    input->ChangeCamera();
    if (PlayerInfo_DAO* record = PlayerRecord())
        record->SetCameraUse(AnalyticsConversor::GetCameraUseFromCameraView(CarStatus_ActionPhase::currentView));
    Analytics_Camera_Changed.Raise();
}

// Drift on shows option 1 and plays the assist animation; off shows option 0.
void UIHUD::ToggleDrift()
{
    ZAV_CarInput* input = _carInput.get();
    if (!input) return;
    const bool turningOn = driftActived;
    driftActived = !driftActived;
    if (CustomMultiToggle* drift = driftButton.get()) drift->ActivateOption(turningOn ? 1 : 0);
    if (ZavSequence* assist = assistTween.get()) {
        if (turningOn) assist->PlaySequence();
        else assist->PauseSequence();
    }
    input->ToggleDrift();
    Analytics_Drift_Button_Pressed.Raise();
}

void UIHUD::LightClick()
{
    ZAV_CarInput* input = _carInput.get();
    CustomMultiToggle* lights = lightsButton.get();
    if (!input || !lights || lights->OptionCount() == 0) return;
    const int next = (static_cast<int>(selectedCarLightMode) + 1) % lights->OptionCount();
    selectedCarLightMode = static_cast<CarLightsMode>(next);
    lights->ActivateOption(next);
    input->SetCarLightsMode(selectedCarLightMode);
}

void UIHUD::SetLightUI(CarLightsMode mode)
{
    selectedCarLightMode = mode;
    if (CustomMultiToggle* lights = lightsButton.get()) lights->ActivateOption(static_cast<int>(mode));
}
