/*
 * Drives a zone cinematic from the car's trigger to the return of control. OnCarTrigger locks the
 * car, ads and toasts, hands the view to the cinematic camera and starts the fly-over.
 * CinematicEndedCallback ends it, reached from the animation's end event or from SkipRoutine; the
 * camera is then tweened back and OnCameraReturned releases the locks. A tap on the title screen
 * removes the end event, which leaves the ending to SkipRoutine. The static `playing` flag tells
 * the rest of the game that a cinematic runs.
 */
#include "tutorial/cinematics/CinematicController.h"

#include "actionphase/driving/ActionPhaseLogic.h"
#include "actionphase/driving/ZAV_FindCamera.h"
#include "actionphase/hud/UIActionPhaseLogic.h"
#include "actionphase/hud/UIHUD.h"
#include "monetization/ads/TorvaneAds.h"
#include "platform/animator.h"
#include "platform/camera.h"
#include "platform/canvas.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/tween_shortcuts.h"
#include "tutorial/cinematics/AnimationEndsListener.h"
#include "tutorial/cinematics/CinematicCanvas.h"
#include "tutorial/cinematics/CinematicTrigger.h"
#include "ui/animation/ZAV_Fade.h"
#include "ui/navigation/UINavigationManager.h"
#include "ui/toasts/AdvancedToastsManager.h"
#include "vehicle/camera/VehicleCamera.h"
#include "vehicle/car/CarStatus_ActionPhase.h"
#include "vehicle/input/ZAV_CarInput.h"
#include "world/quality/LodDetectors.h"
#include "world/quality/PerformanceManager.h"

using Refactor::TorvaneAds;

namespace {
constexpr Color kCinematicClear{0.0f, 0.0f, 0.0f, 0.0f};
constexpr Color kCinematicBlack{0.0f, 0.0f, 0.0f, 1.0f};

void PausePerformanceChecker(bool pause)
{
    if (PerformanceManager* performance = PerformanceManager::instance()) performance->PausePerformanceChecker(pause);
}

void ToggleAds(bool on)
{
    if (TorvaneAds* ads = TorvaneAds::instance()) ads->ToggleAdsActionPhase(on);
}

void SetChaseCameraEnabled(bool enabled)
{
    const ActionPhaseLogic* driver = ActionPhaseLogic::instance();
    if (VehicleCamera* chase = driver ? driver->vehicleCamera.get() : nullptr) chase->SetCameraEnabled(enabled);
}

// The camera the car uses now, or `fallback` when the driver, the car or its camera is absent.
GameObject* CarCameraObject(GameObject* fallback)
{
    const ActionPhaseLogic* driver = ActionPhaseLogic::instance();
    const CarStatus_ActionPhase* car = driver ? driver->currentActionPhaseCarStatus.get() : nullptr;
    Camera* camera = car ? car->currentCameraREF.get() : nullptr;
    return camera ? &camera->gameObject() : fallback;
}

bool AnyPressThisFrame(const Engine& engine)
{
    const Input* input = Input::Of(engine);
    return input && (input->anyKeyDown() || input->GetMouseButtonDown(0) || input->GetMouseButtonDown(1));
}
}  // namespace

// True only while a driving scene exists and is in play mode.
bool CinematicController::CinematicsEnabled()
{
    const ActionPhaseLogic* driver = ActionPhaseLogic::instance();
    return driver && driver->gameState == ActionPhaseLogic::GameState::PlayMode;
}

// These statics outlive a controller and its scene. Clearing the events drops their subscribers
// too, so those have to subscribe again in the new run.
void CinematicController::ResetForNewRun()
{
    playing = false;
    CinematicStart.Clear();
    CinematicComplete.Clear();
}

void CinematicController::OnEnable()
{
    // Each subscription is removed before it is added, so enabling again leaves one handler and a
    // trigger starts one cinematic.
    CinematicTrigger::OnCarTrigger.Remove(this, &CinematicController::OnCarTrigger);
    CinematicTrigger::OnCarTrigger.Add(this, &CinematicController::OnCarTrigger);
    ActionPhaseLogic::NewCarInput.Remove(this, &CinematicController::OnNewCarInput);
    ActionPhaseLogic::NewCarInput.Add(this, &CinematicController::OnNewCarInput);
    if (ZAV_FindCamera* registry = ZAV_FindCamera::instance()) {
        // The registered camera replaces a reference set in the scene; without one that reference
        // stays.
        if (Camera* camera = registry->GetCamera()) thirdPersonCamera = camera->gameObject();
    }
}

void CinematicController::OnDisable()
{
    CinematicTrigger::OnCarTrigger.Remove(this, &CinematicController::OnCarTrigger);
    ActionPhaseLogic::NewCarInput.Remove(this, &CinematicController::OnNewCarInput);
    // These two are subscribed only while a cinematic runs; they are dropped here in case the
    // controller is disabled in the middle of one.
    AnimationEndsListener::OnAnimationFinished.Remove(this, &CinematicController::CinematicEndedCallback);
    CinematicCanvas::OnCinematicSkip.Remove(this, &CinematicController::OnCinematicSkipped);
}

void CinematicController::OnDestroy()
{
    CinematicTrigger::OnCarTrigger.Remove(this, &CinematicController::OnCarTrigger);
    SetPlaying(false);
}

// Locking and unlocking act on the input announced last.
void CinematicController::OnNewCarInput(ZAV_CarInput* input) { carInput = input; }

// The screen and the HUD's canvas group belong to the driving interface, which is built after this controller:
// when the scene left them unset they are looked up when a cinematic asks for them.
void CinematicController::FindSceneReferences()
{
    UINavigationManager* navigation = UINavigationManager::instance();
    if (!cinematicCanvas && navigation) {
        if (CinematicCanvas* canvas = navigation->GetScreen<CinematicCanvas>()) cinematicCanvas = *canvas;
    }
    if (!hudCanvas) {
        UIActionPhaseLogic* ui = UIActionPhaseLogic::instance();
        UIHUD* hud = ui ? ui->uiHud() : nullptr;
        if (CanvasGroup* group = hud ? hud->GetComponent<CanvasGroup>() : nullptr) hudCanvas = *group;
    }
    if (!carInput) {
        if (const ActionPhaseLogic* driver = ActionPhaseLogic::instance()) carInput = driver->currentCarInput;
    }
}

void CinematicController::OnCarTrigger(CinematicTrigger* trigger)
{
    FindSceneReferences();
    // Checked before anything is locked or moved, so a missing reference leaves the car and the
    // view as they were. The later steps use these references without checking them again.
    if (!trigger || !thirdPersonCamera || !cinematicCameraAnimator || !hudCanvas || !cinematicCanvas) return;
    currentTrigger = *trigger;
    ZAV_CarInput* input = carInput.get();
    // The view is changed before `activeCamera` is read below, so the detectors are taken from the
    // camera in use after the change.
    if (input && CarStatus_ActionPhase::currentView == GameplayCameraView::NewInteriorCamera) input->ChangeCamera();
    PausePerformanceChecker(true);
    activeCamera = CarCameraObject(thirdPersonCamera.get());
    ToggleAds(false);
    SetCarInput(false);
    ParkCar(*trigger);
    ShowCanvas(*trigger);
    TakeCamera();
    if (UIActionPhaseLogic* ui = UIActionPhaseLogic::instance()) ui->ShowsZoneTransitionCinematic();
    // Set before CinematicStart is raised, so its listeners already find IsCinematicPlaying()
    // true.
    SetPlaying(true);
    StartAnimation(*trigger);
    CinematicStart.Raise(trigger);
}

void CinematicController::ParkCar(const CinematicTrigger& trigger)
{
    const GameObject* point = trigger.finalCarPoint.get();
    ActionPhaseLogic* driver = ActionPhaseLogic::instance();
    if (!point || !driver) return;
    const Transform& pose = point->transform();
    // The lift is added to the point's height and the rotation is taken as it is: a point at
    // height 4 puts the car at 5. Without a point the car stays where it is.
    driver->RespawnCar(pose.position() + Vector3(0.0f, kCarLift, 0.0f), pose.rotation());
}

void CinematicController::ShowCanvas(const CinematicTrigger& trigger)
{
    CinematicCanvas::OnCinematicSkip.Remove(this, &CinematicController::OnCinematicSkipped);
    // Setup comes before ShowScreen, because the screen's show hooks choose the title animation
    // from the zone set here.
    cinematicCanvas->Setup(trigger.to);
    if (UINavigationManager* navigation = UINavigationManager::instance()) navigation->ShowScreen<CinematicCanvas>();
    CinematicCanvas::OnCinematicSkip.Add(this, &CinematicController::OnCinematicSkipped);
    if (AdvancedToastsManager* toasts = AdvancedToastsManager::instance()) toasts->BlockAllToastsInput();
}

void CinematicController::TakeCamera()
{
    GameObject* camera = CinematicCameraObject();
    const Transform& gameplay = thirdPersonCamera->transform();
    // The camera takes the gameplay pose while it is still inactive, so the picture does not jump
    // when it comes on.
    camera->transform().SetPositionAndRotation(gameplay.position(), gameplay.rotation());
    // The chase camera goes off before the cinematic one is activated, so the two do not draw
    // together.
    SetChaseCameraEnabled(false);
    MoveLodDetectors(activeCamera.get(), camera);
    camera->SetActive(true);
}

void CinematicController::StartAnimation(const CinematicTrigger& trigger)
{
    AnimationEndsListener::OnAnimationFinished.Remove(this, &CinematicController::CinematicEndedCallback);
    AnimationEndsListener::OnAnimationFinished.Add(this, &CinematicController::CinematicEndedCallback);
    Animator& animator = *cinematicCameraAnimator;
    if (GameObject* reference = trigger.initialReferencePoint.get()) {
        // Keeps the world pose, so hanging the camera under the reference point does not move it.
        CinematicCameraObject()->transform().SetParent(&reference->transform(), true);
    }
    // Undoes what an earlier cinematic left behind: its end disables the animator, and a tap on
    // the prompt sets the speed to 0.
    animator.SetEnabled(true);
    animator.speed = 1.0f;
    // Kept because OnCinematicSkipped plays a state by this same name; the trigger parameter and
    // the fly-over's state must therefore share it.
    animationName = trigger.GetAnimationTriggerName();
    animator.SetTrigger(animationName);
    skip = false;
    // A routine left from an earlier start would otherwise run beside the new one and could end
    // this cinematic too.
    if (skipRoutine) StopRoutine(skipRoutine);
    skipRoutine = StartRoutine(SkipRoutine());
}

// Only a shown tip box lets a press or its time end the cinematic early. Cut short: a fade to black, then the
// end of the fly-over with the quick return.
Routine CinematicController::SkipRoutine()
{
    float tipSeconds = 0.0f;
    while (true) {
        const CinematicCanvas* canvas = cinematicCanvas.get();
        const bool tipShown = canvas && canvas->tipboxShown;
        if (tipShown && AnyPressThisFrame(engine())) break;
        if (tipShown) {
            // Counts only frames with the flag set, and goes on after the tip's own 8 s because
            // hiding the tip does not clear `tipboxShown`. At 0.02 s a frame the limit of 12 s is
            // passed after about 600 frames.
            tipSeconds += engine().time().deltaTime();
            if (tipSeconds > kTipSecondsBeforeEnd) break;
        }
        co_await NextFrame{};
    }
    // Set before the ending, as ReturnCamera picks its durations by it and OnCameraReturned
    // decides by it whether to fade back in.
    skip = true;
    ZAV_Fade::Start(kCinematicClear, 0.0f);
    ZAV_Fade::Start(kCinematicBlack, kFadeSeconds);
    co_await WaitForSecondsRealtime{kFadeSeconds};
    skipRoutine = {};   // this routine ends the cinematic itself and must not be stopped from inside
    // Passes the controller's own animator, since the callback ignores a null or a foreign one.
    CinematicEndedCallback(cinematicCameraAnimator.get());
}

void CinematicController::OnCinematicSkipped()
{
    // Removed before the jump below, so leaving the current state cannot count as the end of the
    // fly-over. SkipRoutine ends the cinematic from here on.
    AnimationEndsListener::OnAnimationFinished.Remove(this, &CinematicController::CinematicEndedCallback);
    CinematicCanvas::OnCinematicSkip.Remove(this, &CinematicController::OnCinematicSkipped);
    Animator* animator = cinematicCameraAnimator.get();
    if (!animator) return;
    animator->speed = 0.0f;
    // Speed 0 holds the pose that this call jumps to: 0.9 of the state's length, so a 10 s
    // fly-over stands still at 9 s.
    animator->Play(animationName, 0, kFrozenNormalizedTime);
}

// Disabling the animator drops its state without exit calls, and the camera keeps the pose it had.
void CinematicController::CinematicEndedCallback(Animator* animation)
{
    Animator* own = cinematicCameraAnimator.get();
    // The end event is static and reports every animator that uses the listener, so others are
    // filtered out here.
    if (!animation || animation != own) return;
    AnimationEndsListener::OnAnimationFinished.Remove(this, &CinematicController::CinematicEndedCallback);
    CinematicCanvas::OnCinematicSkip.Remove(this, &CinematicController::OnCinematicSkipped);
    // Off before the return starts; a running animator would go on writing the pose that the
    // tweens move.
    own->SetEnabled(false);
    // After a natural end the waiting routine must go, or a later press could end the same
    // cinematic again.
    if (skipRoutine) StopRoutine(skipRoutine);
    skipRoutine = {};
    ReturnCamera();
}

void CinematicController::ReturnCamera()
{
    Transform& camera = CinematicCameraObject()->transform();
    // Without a gameplay camera the tweens aim at the camera's own pose, so it stays in place but
    // the completion that gives control back still runs.
    const Transform& gameplay = thirdPersonCamera ? thirdPersonCamera->transform() : camera;
    const float positionSeconds = skip ? kSkippedReturnSeconds : kReturnPositionSeconds;
    const float rotationSeconds = skip ? kSkippedReturnSeconds : kReturnRotationSeconds;
    // The tween's completion may come after the controller is gone, so it holds a checked
    // reference instead of a bare `this`.
    const Ref<CinematicController> self(*this);
    DORotate(camera, gameplay.rotation().eulerAngles(), rotationSeconds).SetTarget(*this).Play();
    // Completion hangs on the move because the rotation does not outlast it: 2 s against 2.5 s, or
    // 0.1 s for both when cut short.
    DOMove(camera, gameplay.position(), positionSeconds)
        .SetTarget(*this)
        .OnComplete([self] {
            if (self) self->OnCameraReturned();
        })
        .Play();
}

void CinematicController::OnCameraReturned()
{
    // Cleared first, so the calls below and the listeners of CinematicComplete no longer see a
    // cinematic playing.
    SetPlaying(false);
    if (UIActionPhaseLogic* ui = UIActionPhaseLogic::instance()) ui->FinishZoneTransitionCinematic(nullptr);
    PausePerformanceChecker(false);
    if (UINavigationManager* navigation = UINavigationManager::instance()) navigation->ForceUnstackScreen<CinematicCanvas>();
    if (AdvancedToastsManager* toasts = AdvancedToastsManager::instance()) toasts->UnlockAllToastsInput();
    SetCarInput(true);
    ToggleAds(true);
    GameObject* camera = CinematicCameraObject();
    // Mirrors TakeCamera: the cinematic camera goes off and the detectors go back to the camera
    // they came from before the chase camera is switched on.
    camera->SetActive(false);
    camera->transform().SetParent(&transform(), true);   // home to the driving scene, out of the sector's
    MoveLodDetectors(camera, activeCamera.get());
    SetChaseCameraEnabled(true);
    CinematicComplete.Raise(currentTrigger.get());
    if (!skip) return;
    // A cinematic cut short is still behind black here. With 0.3 s to black, 0.1 s of return and
    // 0.3 s to clear, the picture is back about 0.7 s after the press.
    ZAV_Fade::Start(kCinematicBlack, 0.0f);
    ZAV_Fade::Start(kCinematicClear, kFadeSeconds);
}

void CinematicController::SetCarInput(bool enabled)
{
    ZAV_CarInput* input = carInput.get();
    if (!input) return;
    if (enabled) {
        input->EnableAllControlls();
    } else {
        input->DisableAllControlls();
    }
    input->isActive = enabled;
    // Takes the opposite value: disabling the input pauses the vehicle, enabling it lets it run.
    input->PauseVehicle(!enabled);
}

// The level-of-detail spheres ride on whichever camera the player looks through, at their own local placement.
void CinematicController::MoveLodDetectors(GameObject* from, GameObject* to)
{
    if (!from || !to) return;
    if (LodDetectors* detectors = from->GetComponentInChildren<LodDetectors>(true)) {
        detectors->transform().SetParent(&to->transform(), false);
    }
}

// Needs the animator to be set; OnCarTrigger checks that before a cinematic starts.
GameObject* CinematicController::CinematicCameraObject() const { return &cinematicCameraAnimator->gameObject(); }

void CinematicController::SetPlaying(bool value)
{
    // `playing` is shared by all controllers, so only the one that set it may clear it. A
    // controller destroyed with its old scene, having started nothing, leaves another's running
    // cinematic marked as playing.
    if (!value && !ownsPlaying) return;
    ownsPlaying = value;
    playing = value;
}
