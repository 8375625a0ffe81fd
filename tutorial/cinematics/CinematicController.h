// The zone cinematic of the driving scene: when the player's car reaches an armed border or garage trigger, the
// car is parked 1 m over the trigger's car point, the zone's title screen comes up and the cinematic camera,
// hung under the trigger's reference point, plays the fly-over named after the trigger. The camera then eases
// back onto the gameplay camera (2.5 s for its position, 2 s for its rotation) and control returns.
//
// Tapping the title screen's prompt freezes the fly-over at 90 % and brings the narrator's tip; from then on a
// key or pointer press, or 12 s of tip time, cuts the cinematic short: a 0.3 s fade to black and a 0.1 s
// return. Nothing cuts it short before the tip box has shown.
//
// The cinematic camera hangs under this controller between cinematics: under a trigger's reference point it
// would belong to that trigger's sector scene and go when the sector unloads.
//
// While a zone cinematic plays (IsCinematicPlaying), the toasts stay paused; a controller that goes with its
// scene mid-cinematic gives that up, so the next scene's toasts are not held.
#pragma once

#include <string>

#include "platform/component.h"
#include "platform/event.h"
#include "platform/object.h"
#include "platform/routine.h"
#include "platform/run_wide_state.h"

class CanvasGroup;
class CinematicCanvas;
class CinematicTrigger;
class Animator;
class GameObject;
class ZAV_CarInput;

class CinematicController : public Component {
public:
    static constexpr float kCarLift = 1.0f;
    static constexpr float kFrozenNormalizedTime = 0.9f;
    static constexpr float kTipSecondsBeforeEnd = 12.0f;
    static constexpr float kFadeSeconds = 0.3f;
    static constexpr float kReturnPositionSeconds = 2.5f;
    static constexpr float kReturnRotationSeconds = 2.0f;
    static constexpr float kSkippedReturnSeconds = 0.1f;

    static inline Event<CinematicTrigger*> CinematicStart;
    static inline Event<CinematicTrigger*> CinematicComplete;

    static bool CinematicsEnabled();
    static bool IsCinematicPlaying() { return playing; }
    static void ResetForNewRun();
    TORVANE_RUN_WIDE_STATE(CinematicController);

    Ref<GameObject> thirdPersonCamera;
    Ref<Animator> cinematicCameraAnimator;
    Ref<CanvasGroup> hudCanvas;
    Ref<CinematicCanvas> cinematicCanvas;
    Ref<ZAV_CarInput> carInput;
    Ref<GameObject> activeCamera;
    Ref<CinematicTrigger> currentTrigger;
    std::string animationName;
    bool skip = false;

    void OnCarTrigger(CinematicTrigger* trigger);
    void OnCinematicSkipped();
    void CinematicEndedCallback(Animator* animation);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnNewCarInput(ZAV_CarInput* input);
    void FindSceneReferences();
    void ParkCar(const CinematicTrigger& trigger);
    void ShowCanvas(const CinematicTrigger& trigger);
    void TakeCamera();
    void StartAnimation(const CinematicTrigger& trigger);
    Routine SkipRoutine();
    void ReturnCamera();
    void OnCameraReturned();
    void SetCarInput(bool enabled);
    void MoveLodDetectors(GameObject* from, GameObject* to);
    GameObject* CinematicCameraObject() const;
    void SetPlaying(bool value);

    RoutineHandle skipRoutine;
    bool ownsPlaying = false;
    static inline bool playing = false;
};
