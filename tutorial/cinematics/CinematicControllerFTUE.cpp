/*
 * Runs one tutorial cinematic from handing the view over to giving it back. StartSimple passes the
 * view, the level-of-detail detectors and the camera registration to the cinematic camera, starts
 * the timeline and listens for its stop. OnDirectorStopped reverses these steps and raises
 * CinematicFinished. A skip goes the same way: SkipRoutine restores nothing itself but brings the
 * timeline to its end, so the stop handler does the work. The flags StartSimple stores decide
 * which fades the later skip and stop make.
 */
#include "tutorial/cinematics/CinematicControllerFTUE.h"

#include "actionphase/driving/ZAV_FindCamera.h"
#include "monetization/ads/TorvaneAds.h"
#include "platform/camera.h"
#include "platform/game_object.h"
#include "platform/timeline.h"
#include "platform/virtual_camera.h"
#include "tutorial/missions/ManagerFTUE.h"
#include "tutorial/missions/TutorialMissions.h"
#include "ui/navigation/UINavigationManager.h"

void CinematicControllerFTUE::StartSimple(bool fadeOnFinish, bool finishWithVehiclePos, bool skipInFade,
                                          bool skipOutFade)
{
    _fadeOnFinish = fadeOnFinish;
    // The flags are kept as passed: true makes SkipRoutine run that fade, false leaves it out.
    inFade = skipInFade;
    outFade = skipOutFade;
    skipped = false;
    SetChaseCameraEnabled(false);
    Camera* chase = ChaseCamera();
    MoveLodDetectors(chase ? &chase->gameObject() : nullptr, CinematicCameraObject());
    SetCinematicCameraActive(true);
    if (ZAV_FindCamera* registry = ZAV_FindCamera::instance()) registry->SetNewCamera(cinematicCamera.get(), false);
    ToggleAdsForMissions(false);
    PlayFromStart();
    // This has to follow PlayFromStart: the routine ends after its first placement if the timeline
    // is not playing.
    if (finishWithVehiclePos && lastVCam) StartRoutine(FollowChaseCamera());
    ListenToDirector(true);
}

// Same frame first, then every frame; it ends after the first frame the timeline no longer plays.
Routine CinematicControllerFTUE::FollowChaseCamera()
{
    while (true) {
        PlaceOnChaseCamera(lastVCam.get());
        if (!IsPlaying()) co_return;
        co_await NextFrame{};
    }
}

void CinematicControllerFTUE::OnSkipped() { StartRoutine(SkipRoutine()); }

// The jump to the end lets the timeline stop on its next step, after `skipped` is set; a timeline that holds
// its last frame would never stop by itself, so it is stopped.
Routine CinematicControllerFTUE::SkipRoutine()
{
    if (inFade) {
        Fade(false, true);
        co_await WaitForSeconds{kFadeSeconds};
    }
    // Set before the director is touched, so code that reacts to the stop can already tell a skip
    // from a normal end.
    skipped = true;
    if (PlayableDirector* player = director.get()) {
        if (player->extrapolationMode == DirectorWrapMode::Hold) {
            player->Stop();
        } else {
            player->SetTime(player->duration());
        }
    }
    if (outFade) Fade(true, false);
}

void CinematicControllerFTUE::OnDirectorStopped(PlayableDirector& player)
{
    if (!IsOwnDirector(player)) return;
    // Unsubscribing first keeps a later stop of the same director from handing the view back a
    // second time.
    ListenToDirector(false);
    SetCinematicCameraActive(false);
    Camera* chase = ChaseCamera();
    MoveLodDetectors(CinematicCameraObject(), chase ? &chase->gameObject() : nullptr);
    SetChaseCameraEnabled(true);
    if (ZAV_FindCamera* registry = ZAV_FindCamera::instance()) registry->SetNewCamera(nullptr, false);
    if (UINavigationManager* navigation = UINavigationManager::instance()) {
        if (Camera* canvas = navigation->GetCanvasCamera()) canvas->SetEnabled(true);
    }
    ToggleAdsForMissions(true);
    if (_fadeOnFinish) Fade(true, false);
    // Raised last, so listeners find the chase camera enabled and the ads switched back.
    CinematicFinished.Raise(this);
}

bool CinematicControllerFTUE::MissionsTutorialPending()
{
    const ManagerFTUE* ftue = ManagerFTUE::instance();
    // The cast of a null pointer gives null, so having no pending tutorial counts as false, like a
    // tutorial of another type.
    return ftue && dynamic_cast<const ZUNO::FTUE::TutorialMissions*>(ftue->GetTutorialPending());
}

void CinematicControllerFTUE::ToggleAdsForMissions(bool on)
{
    if (!MissionsTutorialPending()) return;
    if (Refactor::TorvaneAds* ads = Refactor::TorvaneAds::instance()) ads->ToggleAdsActionPhase(on);
}
