// The driving screen of the driving scene. It relays the controls to the driven car: every frame the pedals
// and the active steering control hand their values here, and the HUD stores them and forwards them unchanged
// to the current car input (the relays store their value even while no car is attached). It applies the
// player's saved control type (one steering control on, the others off), switches the tap targets of the
// throttle, brake, handbrake and steering buttons, and carries the respawn, repair, camera, lights and drift
// buttons and the pause request.
//
// The pause request: user input off, the screen fade cleared at once, then the pause flow. The ads facade shows
// no interstitial before it yet, so the flow continues as for an ad that was not loaded: user input on again
// and, unless the driving is already paused, the pause screen of the driving state. A request is refused while
// one is in flight; when the driving turns out to be paused already, the request ends without a screen and the
// next one is accepted again.
#pragma once

#include <vector>

#include "platform/event.h"
#include "platform/ui_graphics.h"
#include "playerdata/ControlType.h"
#include "ui/animation/ZavSequence.h"
#include "ui/navigation/NavScreen.h"
#include "vehicle/car/CarLightsMode.h"

class CustomMultiToggle;
class ZAV_CarInput;
class ZAV_SteerControl_Accelerometer;
class ZAV_SteerControl_SteeringWheel;

class UIHUD : public NavScreen {
public:
    static constexpr const char* kPauseScreen = "UIPause";
    static constexpr const char* kPauseChallengeScreen = "UIPauseChallenge";

    static inline Event<> Analytics_Camera_Changed;
    static inline Event<> Analytics_Drift_Button_Pressed;
    static inline Event<> Analytics_Repair_Button_Pressed;

    // Relays: every frame from the controls.
    void Steer_Update(float value);
    void Gas_Update(float value);
    void Brake_Update(float value);
    void HandBrake_Update(float value);

    // The tap targets of each button kind on or off; the controls hear it through the matching event.
    void ToggleForwardInputEnable(bool state);
    void ToggleBrakeInputEnable(bool state);
    void ToggleHandBrakeInputEnable(bool state);
    void ToggleSteerInputEnable(bool state);

    // Buttons.
    void GoToPause();
    void ResetClick();
    void RepairClick();
    void ChangeCameraClick();
    void ToggleDrift();
    void LightClick();
    void SetLightUI(CarLightsMode mode);
    void ToggleCanShowPause(bool state) { canShowPause = state; }

    // Applies the saved control type: 0 the steering wheel, 1 tilt, anything else the arrows.
    void CheckControlType();

    ZAV_CarInput* carInput() const;

    Event<bool> OnForwardInputChange;
    Event<bool> OnBrakeInputChange;
    Event<bool> OnHandBrakeInputChange;
    Event<bool> OnSteerInputChange;

    Ref<ZAV_CarInput> _carInput;
    ControlType controlType = ControlType::Default_buttons;
    Ref<GameObject> steerControlArrows;
    Ref<ZAV_SteerControl_SteeringWheel> steerControlSteeringWheel;
    Ref<ZAV_SteerControl_Accelerometer> steerControlAccelerometer;
    Ref<CustomMultiToggle> driftButton;
    Ref<CustomMultiToggle> lightsButton;
    bool isBusyPausing = false;
    Ref<GameObject> speedometer;
    std::vector<Ref<Image>> throthleButtonsRaycast;
    std::vector<Ref<Image>> breakButtonsRaycast;
    std::vector<Ref<Image>> directionButtonsRaycast;
    std::vector<Ref<Image>> HandBreakButtonsRaycast;
    bool canShowPause = true;
    bool driftActived = true;
    Ref<ZavSequence> assistTween;
    CarLightsMode selectedCarLightMode = CarLightsMode::lights_auto;
    float gasVal = 0.0f;
    float brakeVal = 0.0f;
    float steerVal = 0.0f;

    void ConfigureTopBars() override {}
    void ConfigureScreen(SetUpCallback callback) override;
    void NoScreensToShowOnBack() override { GoToPause(); }
    // The gamepad's HUD buttons act only while a driving HUD is shown.
    void ConfigurePostShow(ScreenCallback callback) override;
    void ConfigurePreHide(ScreenCallback callback) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void CarInputChange(ZAV_CarInput* input);
    void ShowPause();
    void TriggerPause();
    static void SetRaycastTargets(const std::vector<Ref<Image>>& images, bool state);
};
