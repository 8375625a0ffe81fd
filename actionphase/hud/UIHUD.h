// The driving screen of the driving scene. It relays the controls to the driven car: every frame the pedals
// and the active steering control hand their values here, and the HUD stores them and forwards them unchanged
// to the current car input (the relays store their value even while no car is attached). It applies the
// player's saved control type (one steering control on, the others off), switches the tap targets of the
// throttle, brake, handbrake and steering buttons, and carries the respawn, repair, camera, lights and drift
// buttons and the pause request.
//
// Each frame it checks the player's total distance against the car catalogue's milestones (every
// `distanceCheckInterval` seconds of game time) and watches the driven car: standing still (speed² below
// MOTION_TRIGGER) while lying upside down or with a pedal held for more than `upSideDownStartHelpAnimation`
// seconds, it raises CarStuck on every frame and animates the respawn button.
//
// The pause request: user input off, the screen fade cleared at once, then the "i_pause" interstitial, after
// which (closed, failed or never loaded) the pause screen of the driving state opens. A request is refused,
// opening nothing and giving the taps back, while the pause is not allowed, while one is in flight and while the
// driver would refuse to pause (already paused, or a slow motion running); every end of a request clears the
// in-flight flag, so the button never locks.
#pragma once

#include "playerdata/CarID.h"

#include <vector>

#include "platform/event.h"
#include "platform/run_wide_state.h"
#include "platform/ui_graphics.h"
#include "actionphase/challenges/ChallengeState.h"
#include "playerdata/ChallengeID.h"
#include "playerdata/ControlType.h"
#include "ui/animation/ZavSequence.h"
#include "ui/navigation/NavScreen.h"
#include "vehicle/car/CarLightsMode.h"

class CanvasGroup;
class CustomMultiToggle;
class Rigidbody;
struct AdError;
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
    // Raised on every frame while the driven car counts as stuck; the automatic respawn listens.
    static inline Event<> CarStuck;
    static void ResetForNewRun()
    {
        Analytics_Camera_Changed.Clear();
        Analytics_Drift_Button_Pressed.Clear();
        Analytics_Repair_Button_Pressed.Clear();
        CarStuck.Clear();
    }
    TORVANE_RUN_WIDE_STATE(UIHUD);

    static constexpr float MOTION_TRIGGER = 0.5f;    // squared speed (m²/s²) below which the car stands still
    static constexpr float ANGLE_TRIGGER = -0.15f;   // car up · world up below this: upside down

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
    void GoToStore();
    // Developer-only: both do nothing unless the developer switch is on.
    void DebugChangeDayNight();
    void DEBUG_PUT_CAR_UPSIDEDOWN();
    void ToggleCanShowPause(bool state) { canShowPause = state; }
    void CanShowSpawnButton(bool state) { canShowRespawnButton = state; }

    // Element groups: shown and interactable, or transparent and inert.
    void ToggleElements(bool state);
    void ToggleHUDInput(bool state);
    void ShowOnlyControlls();
    void UnShowAll();

    // The two per-frame watches (Update runs the milestone check every distanceCheckInterval, the stuck check
    // every frame).
    void CheckDistanceMilestones();
    void CheckStuck();

    // The respawn button's attention form; sendEvent is true when the player pressed it.
    void ChangeSpawnButtonAnim(bool animate);
    void RestartByClickedSpawn(bool sendEvent);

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
    Ref<GameObject> spawnStaticButton;
    Ref<GameObject> spawnAnimatedButton;
    Ref<ZavSequence> spawnAnimation;
    Ref<GameObject> upSideDownButtonDEBUG;
    // The radar run's arrow: made from `radarArrow` under `arrowPos` the first time a radar run waits for gas.
    Ref<GameObject> radarArrow;
    Ref<GameObject> radarArrowInstance;
    Ref<GameObject> arrowPos;
    float upSideDownStartHelpAnimation = 2.0f;
    float etLastDistanceCheck = 0.0f;
    float distanceCheckInterval = 5.0f;
    bool isBusyPausing = false;
    Ref<CanvasGroup> staticGroup;
    Ref<CanvasGroup> dynamicGroup;
    std::vector<Ref<GameObject>> UIElements;
    std::vector<Ref<GameObject>> ControllsElements;
    Ref<GameObject> speedometer;
    std::vector<Ref<Image>> throthleButtonsRaycast;
    std::vector<Ref<Image>> breakButtonsRaycast;
    std::vector<Ref<Image>> directionButtonsRaycast;
    std::vector<Ref<Image>> HandBreakButtonsRaycast;
    bool canShowRespawnButton = true;
    bool canShowPause = true;
    float _lastDistance = 0.0f;
    bool driftActived = true;
    Ref<ZavSequence> assistTween;
    CarLightsMode selectedCarLightMode = CarLightsMode::lights_auto;
    float gasVal = 0.0f;
    float brakeVal = 0.0f;
    float steerVal = 0.0f;
    Ref<Rigidbody> carRigidbodyRef;
    bool lastAnimSpawn = false;
    double startInput = 0.0;
    double startUpsideDown = 0.0;

    void ConfigureTopBars() override {}
    void ConfigureScreen(SetUpCallback callback) override;
    void ConfigurePreShow(ScreenCallback callback) override;
    // The gamepad's HUD buttons act only while a driving HUD is shown.
    void ConfigurePostShow(ScreenCallback callback) override;
    void ConfigurePreHide(ScreenCallback callback) override;
    void NoScreensToShowOnBack() override { GoToPause(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    static constexpr float kMegaskinFetchPercentage = 0.7f;
    void FetchMegaskins(CarID carID);

    void CarInputChange(ZAV_CarInput* input);
    void ShowPause();
    void TriggerPause();
    void OnPauseAdFailed(const AdError& error);
    void ListenForPauseAd(bool listen);
    bool DriverRefusesPause() const;
    void OnChallengeCompleted(ChallengeID challengeID);
    void OnChallangeStateChanged(ChallengeID challengeID, ChallengeState state);
    void CheckChallengeArrow(bool paused);

    Rigidbody* PlayerCarBody();
    static bool IsHeldByGame(const Rigidbody& body);
    bool IsUpsideDownStuck(Rigidbody* body, double now);
    bool IsPedalHeldStuck(double now);
    void SetSpawnButtonAnim(bool animate);
    static void SetGroup(CanvasGroup* group, bool shown, bool changeOpacity);
    static void SetRaycastTargets(const std::vector<Ref<Image>>& images, bool state);
};
