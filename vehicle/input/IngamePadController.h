// Gamepad buttons for the driving HUD: respawn (right shoulder), repair (east), camera (left shoulder), lights
// (north), drift (west), pause (start or select), and the right stick turning the chase camera's target. The
// south button skips a waiting reward popup at any time scale. It runs after each update of the input system,
// while a gamepad is connected; each action fires once per press.
//
// The first west press after a pause or slow motion is swallowed: the press that ended the pause screen must
// not also toggle drift.
#pragma once

#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/run_wide_state.h"

class AdvancedRewardPopUp;
class Gamepad;
class UIBonification;
class UIHUD;
class ZAV_CarInput;

class IngamePadController : public Component {
public:
    static inline bool isCameraRotating = false;
    static inline bool isIngameControllerEnabled = false;
    static inline bool isInHud = false;   // a driving HUD is shown (set and cleared by the HUDs)
    static void ResetForNewRun();
    TORVANE_RUN_WIDE_STATE(IngamePadController);

    void Init();
    void Disable();
    void OnNewCarInput(ZAV_CarInput* input);

    Ref<UIHUD> uihud;
    Ref<GameObject> cameraTarget;
    bool flagPause = false;
    Ref<ZAV_CarInput> carInput;
    bool previousRespawnState = false;
    bool previousRepairState = false;
    bool previousCameraState = false;
    bool previousLightState = false;
    bool previousDriftState = false;
    bool previousPauseState = false;
    bool previousSkipState = false;
    Ref<AdvancedRewardPopUp> ftueRewardPopUp;
    Ref<UIBonification> missionRewardPopUp;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnInputUpdated();
    void SkipRewardPopUps(bool south);
    void HandleHudActions(const Gamepad& pad);
    void TurnCamera(const Gamepad& pad);
    void Respawn();
    void Repair();
    void ChangeCamera();
    void Lights();
    void Drift();
    void Pause();
};
