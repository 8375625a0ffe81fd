/*
 * Runs a timeline between two camera handovers. Starting switches the ads off, activates the
 * cinematic camera, plays from 0 and subscribes to the player's stop. A stop by the player itself
 * and one through StopCinematic meet in OnDirectorStopped, which reverses those steps and raises
 * CinematicFinished. The static helpers reach the chase camera through the driving scene and do
 * nothing when there is none.
 */
#include "tutorial/cinematics/CinamaticController.h"

#include "actionphase/driving/ActionPhaseLogic.h"
#include "monetization/ads/TorvaneAds.h"
#include "platform/camera.h"
#include "platform/game_object.h"
#include "platform/timeline.h"
#include "platform/virtual_camera.h"
#include "ui/animation/ZAV_Fade.h"
#include "vehicle/camera/VehicleCamera.h"
#include "world/quality/LodDetectors.h"

using Refactor::TorvaneAds;

void CinamaticController::Start()
{
    // A player on this object replaces one assigned earlier; without one the assigned player
    // stays.
    if (PlayableDirector* own = GetComponent<PlayableDirector>()) director = *own;
}

void CinamaticController::StartCinematic()
{
    if (TorvaneAds* ads = TorvaneAds::instance()) ads->ToggleAdsActionPhase(false);
    SetCinematicCameraActive(true);
    PlayFromStart();
    ListenToDirector(true);
}

void CinamaticController::StopCinematic()
{
    // The handler comes off before Stop, so a stop event raised by that call cannot end the
    // sequence a second time beside the direct call below.
    ListenToDirector(false);
    PlayableDirector* player = director.get();
    if (!player) return;
    player->Stop();
    OnDirectorStopped(*player);
}

void CinamaticController::OnDirectorStopped(PlayableDirector& player)
{
    if (!IsOwnDirector(player)) return;
    if (TorvaneAds* ads = TorvaneAds::instance()) ads->ToggleAdsActionPhase(true);
    ListenToDirector(false);
    SetCinematicCameraActive(false);
    CinematicFinished.Raise(this);
}

bool CinamaticController::IsPlaying() const
{
    const PlayableDirector* player = director.get();
    return player && player->IsPlaying();
}

void CinamaticController::PlayAtSpeed(PlayableDirector& player, double speed)
{
    // The speed is set on the rebuilt graph and before Play, so the sequence runs at it from its
    // first frame.
    player.RebuildGraph();
    player.SetRootPlaybackSpeed(speed);
    player.Play();
}

void CinamaticController::ListenToDirector(bool listen)
{
    PlayableDirector* player = director.get();
    if (!player) return;
    // Removing first keeps one subscription however often listening is switched on; a second one
    // would run the ending twice.
    player->stopped.Remove(this, &CinamaticController::DirectorStopped);
    if (listen) player->stopped.Add(this, &CinamaticController::DirectorStopped);
}

void CinamaticController::PlayFromStart()
{
    PlayableDirector* player = director.get();
    if (!player) return;
    player->SetTime(0.0);
    player->Play();
}

void CinamaticController::SetCinematicCameraActive(bool active)
{
    if (GameObject* camera = CinematicCameraObject()) camera->SetActive(active);
}

GameObject* CinamaticController::CinematicCameraObject() const
{
    Camera* camera = cinematicCamera.get();
    return camera ? &camera->gameObject() : nullptr;
}

Camera* CinamaticController::ChaseCamera()
{
    const ActionPhaseLogic* driver = ActionPhaseLogic::instance();
    const VehicleCamera* chase = driver ? driver->vehicleCamera.get() : nullptr;
    return chase ? chase->targetCamera.get() : nullptr;
}

void CinamaticController::SetChaseCameraEnabled(bool enabled)
{
    const ActionPhaseLogic* driver = ActionPhaseLogic::instance();
    if (VehicleCamera* chase = driver ? driver->vehicleCamera.get() : nullptr) chase->SetCameraEnabled(enabled);
}

void CinamaticController::PlaceOnChaseCamera(VirtualCamera* camera)
{
    const Camera* chase = ChaseCamera();
    if (!camera || !chase) return;
    camera->transform().SetPositionAndRotation(chase->transform().position(), chase->transform().rotation());
}

// The spheres keep their local placement under whichever camera they ride on.
void CinamaticController::MoveLodDetectors(GameObject* from, GameObject* to)
{
    if (!from || !to) return;
    if (LodDetectors* detectors = from->GetComponentInChildren<LodDetectors>(true)) {
        detectors->transform().SetParent(&to->transform(), false);
    }
}

void CinamaticController::Fade(bool fromBlack, bool toBlack)
{
    const Color clear{0.0f, 0.0f, 0.0f, 0.0f};
    const Color black{0.0f, 0.0f, 0.0f, 1.0f};
    // The zero-length fade sets the starting colour at once and the second moves away from it:
    // Fade(true, false) snaps to black and clears over 0.3 s.
    ZAV_Fade::Start(fromBlack ? black : clear, 0.0f);
    ZAV_Fade::Start(toBlack ? black : clear, kFadeSeconds);
}
