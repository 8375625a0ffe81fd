/*
 * Listens for gamepad connection and, while one is connected, for each input system update, which
 * it turns into calls on the HUDs and the current car. An update passes first through the popup
 * skip, then through the time scale and HUD checks, and only then reaches the button actions and
 * the camera stick. Each button has a remembered state that must be refreshed by the same code
 * that tests it. The car and its camera target arrive through ActionPhaseLogic::NewCarInput and
 * may be null.
 */
#include "vehicle/input/IngamePadController.h"

#include "actionphase/driving/ActionPhaseLogic.h"
#include "actionphase/hud/AdvancedRewardPopUp.h"
#include "actionphase/hud/UIHUD.h"
#include "monetization/store/UIBonification.h"
#include "multiplayer/ui/UI_PanelHUD.h"
#include "platform/engine.h"
#include "vehicle/car/CarStatus_ActionPhase.h"
#include "vehicle/input/InputControllerManager.h"
#include "vehicle/input/InputReading.h"
#include "vehicle/input/ZAV_CarInput.h"

namespace {
bool Held(const Gamepad& pad, GamepadButton button)
{
    return pad.button(button).isPressed;
}
}   // namespace

void IngamePadController::ResetForNewRun()
{
    // These flags are static and outlive the component. A true isIngameControllerEnabled left from
    // an earlier run would make Init return before it subscribes.
    isCameraRotating = false;
    isIngameControllerEnabled = false;
    isInHud = false;
}

void IngamePadController::Awake()
{
    uihud = engine().FindObjectOfType<UIHUD>(true);
}

void IngamePadController::OnEnable()
{
    if (InputControllerManager* manager = InputControllerManager::instance()) {
        manager->OnGamepadConnected.Add(this, &IngamePadController::Init);
        manager->OnGamepadDisconnected.Add(this, &IngamePadController::Disable);
        // The connection event is raised only at the moment of connecting, so a component enabled
        // later has to start itself.
        if (manager->gamepadConnected) Init();
    }
    ActionPhaseLogic::NewCarInput.Add(this, &IngamePadController::OnNewCarInput);
}

void IngamePadController::OnDisable()
{
    if (InputControllerManager* manager = InputControllerManager::instance()) {
        manager->OnGamepadConnected.Remove(this, &IngamePadController::Init);
        manager->OnGamepadDisconnected.Remove(this, &IngamePadController::Disable);
    }
    ActionPhaseLogic::NewCarInput.Remove(this, &IngamePadController::OnNewCarInput);
    Disable();
}

void IngamePadController::Init()
{
    Input* input = Input::Of(engine());
    // Both OnEnable and the connection event lead here; the flag keeps OnInputUpdated from being
    // added twice. Without an input system the flag stays false, so a later call can still
    // succeed.
    if (isIngameControllerEnabled || !input) return;
    isIngameControllerEnabled = true;
    input->updated.Add(this, &IngamePadController::OnInputUpdated);
}

void IngamePadController::Disable()
{
    if (!isIngameControllerEnabled) return;
    isIngameControllerEnabled = false;
    if (Input* input = Input::Of(engine())) input->updated.Remove(this, &IngamePadController::OnInputUpdated);
}

void IngamePadController::OnNewCarInput(ZAV_CarInput* input)
{
    carInput = input;
    // Cleared first, so that a null input or a car without CarStatus_ActionPhase does not leave
    // the stick turning the previous car's target.
    cameraTarget = nullptr;
    if (!input) return;
    if (auto* status = input->GetComponent<CarStatus_ActionPhase>()) cameraTarget = status->cameraTarget;
}

void IngamePadController::OnInputUpdated()
{
    const Gamepad* pad = InputReading::CurrentGamepad(engine());
    if (!pad) return;
    SkipRewardPopUps(Held(*pad, GamepadButton::South));
    // Any scale other than exactly 1, such as 0 or 0.5, stops here. The HUD buttons' remembered
    // states freeze meanwhile, so a start button that opened the pause and is still held on return
    // does not pause again.
    if (engine().time().timeScale() != 1.0f) {
        flagPause = true;
        return;
    }
    if (!isInHud) return;
    HandleHudActions(*pad);
    TurnCamera(*pad);
}

void IngamePadController::SkipRewardPopUps(bool south)
{
    // The state is updated even when no popup is waiting, so a south button already held when a
    // popup appears does not close it.
    if (!InputReading::PressEdge(previousSkipState, south)) return;
    const InputControllerManager* manager = InputControllerManager::instance();
    if (!manager) return;
    if (manager->enableFTUEReward) {
        if (!ftueRewardPopUp) ftueRewardPopUp = engine().FindObjectOfType<AdvancedRewardPopUp>(true);
        if (ftueRewardPopUp) ftueRewardPopUp->Hide();
    }
    if (manager->enableMissionReward) {
        if (!missionRewardPopUp) missionRewardPopUp = engine().FindObjectOfType<UIBonification>(true);
        if (missionRewardPopUp) missionRewardPopUp->Close();
    }
}

void IngamePadController::HandleHudActions(const Gamepad& pad)
{
    if (InputReading::PressEdge(previousRespawnState, Held(pad, GamepadButton::RightShoulder))) Respawn();
    if (InputReading::PressEdge(previousRepairState, Held(pad, GamepadButton::East))) Repair();
    if (InputReading::PressEdge(previousCameraState, Held(pad, GamepadButton::LeftShoulder))) ChangeCamera();
    if (InputReading::PressEdge(previousLightState, Held(pad, GamepadButton::North))) Lights();
    if (InputReading::PressEdge(previousDriftState, Held(pad, GamepadButton::West))) Drift();
    // Start and select share one state: pressing one while the other is held is not a new press.
    const bool pauseHeld = Held(pad, GamepadButton::Start) || Held(pad, GamepadButton::Select);
    if (InputReading::PressEdge(previousPauseState, pauseHeld)) Pause();
}

void IngamePadController::Respawn()
{
    // With an online panel present the respawn goes through it alone; the car is not also told
    // directly.
    if (UI_PanelHUD* online = UI_PanelHUD::Instance()) {
        online->RespawnButtonPressed();
        return;
    }
    if (carInput) carInput->RespawnBehaviour();
}

void IngamePadController::Repair()
{
    if (carInput) carInput->RepairBehaviour();
}

void IngamePadController::ChangeCamera()
{
    if (carInput) carInput->ChangeCamera();
}

void IngamePadController::Lights()
{
    if (uihud) uihud->LightClick();
    if (UI_PanelHUD* online = UI_PanelHUD::Instance()) online->LightButtonPressed();
}

void IngamePadController::Drift()
{
    // Pause sets the flag, the first west press afterwards only clears it, and the second one
    // toggles drift.
    if (flagPause) {
        flagPause = false;
        return;
    }
    if (uihud) uihud->ToggleDrift();
    if (UI_PanelHUD* online = UI_PanelHUD::Instance()) online->TCButtonPressed();
}

void IngamePadController::Pause()
{
    if (uihud) uihud->GoToPause();
    if (UI_PanelHUD* online = UI_PanelHUD::Instance()) online->GoToPause();
}

void IngamePadController::TurnCamera(const Gamepad& pad)
{
    const Vector2 stick = pad.rightStick();
    isCameraRotating = stick.x != 0.0f || stick.y != 0.0f;
    if (!cameraTarget) return;
    // The angles are set, not added up, so a centred stick brings the target back to zero
    // rotation. A stick at x = 1 gives a yaw of about 114.6 degrees, and y = 1 a pitch of about
    // 57.3.
    cameraTarget->transform().SetLocalEulerAngles(
        {stick.y * Mathf::Rad2Deg, stick.x * 2.0f * Mathf::Rad2Deg, 0.0f});
}
