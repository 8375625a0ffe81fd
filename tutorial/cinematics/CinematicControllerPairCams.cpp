/*
 * Plays numbered camera pairs on one shared timeline. StartPair looks the pair up and PairRoutine
 * takes the view, waits for black, loads the pair into the two animated cameras and starts the
 * timeline. There are two separate endings: OnDirectorPairStopped reports the pair's number and
 * leaves the cameras as they are, while OnDirectorStopped gives the view back to the chase camera
 * and raises CinematicFinished. Several pairs can therefore follow each other without returning to
 * the car's view.
 */
#include "tutorial/cinematics/CinematicControllerPairCams.h"

#include <algorithm>

#include "actionphase/driving/ZAV_FindCamera.h"
#include "actionphase/hud/UIHUD.h"
#include "platform/camera.h"
#include "platform/game_object.h"
#include "platform/timeline.h"
#include "platform/virtual_camera.h"
#include "ui/navigation/UINavigationManager.h"

void CinematicControllerPairCams::StartPair(int pairID, double speed, bool finishWithVehicleCamera)
{
    const auto found = std::find_if(vCAms.begin(), vCAms.end(), [pairID](const CamVPair& p) { return p.pairID == pairID; });
    // An unknown number starts nothing and raises no event; with duplicate numbers the first entry
    // wins.
    if (found == vCAms.end()) return;
    StartRoutine(PairRoutine(*found, speed, finishWithVehicleCamera));
}

// The pair is taken by value because the routine outlives the call: a reference into vCAms could
// dangle after the wait if the list changed.
Routine CinematicControllerPairCams::PairRoutine(CamVPair pair, double speed, bool finishWithVehicleCamera)
{
    currentPair = pair.pairID;
    UINavigationManager* navigation = UINavigationManager::instance();
    if (UIHUD* hud = navigation ? navigation->GetScreen<UIHUD>() : nullptr) hud->UnShowAll();
    Camera* chase = ChaseCamera();
    // Kept so that OnDirectorStopped reactivates this very camera.
    chaseCamera = chase;
    // When a pair follows another, the chase camera is already inactive and the detectors have
    // already moved, so they are not moved again.
    if (chase && chase->gameObject().activeSelf()) MoveLodDetectors(&chase->gameObject(), CinematicCameraObject());
    if (chase) chase->gameObject().SetActive(false);
    SetCinematicCameraActive(true);
    if (ZAV_FindCamera* registry = ZAV_FindCamera::instance()) registry->SetNewCamera(cinematicCamera.get(), false);
    Fade(false, true);
    co_await WaitForSeconds{kFadeSeconds};

    if (vCam1 && pair.cam1) CopyCamera(*pair.cam1, *vCam1);
    if (vCam2 && pair.cam2) CopyCamera(*pair.cam2, *vCam2);
    // This comes after the copy, so the car's pose replaces the one from the pair while the copied
    // targets and lens stay.
    if (finishWithVehicleCamera && chase && vCam2) {
        vCam2->transform().SetPositionAndRotation(chase->transform().position(), chase->transform().rotation());
    }
    PlayableDirector* player = director.get();
    if (player) {
        player->Stop();
        // With None the timeline stops at its end and the pair is reported; with Hold it keeps the
        // last frame, so the report waits until something stops the director.
        player->extrapolationMode = finishWithVehicleCamera ? DirectorWrapMode::None : DirectorWrapMode::Hold;
        PlayAtSpeed(*player, speed);
    }
    Fade(true, false);
    if (player) {
        // Removing first leaves a single subscription when the previous pair never reached its
        // stop.
        player->stopped.Remove(this, &CinematicControllerPairCams::OnDirectorPairStopped);
        player->stopped.Add(this, &CinematicControllerPairCams::OnDirectorPairStopped);
    }
}

void CinematicControllerPairCams::OnDirectorPairStopped(PlayableDirector& player)
{
    if (!IsOwnDirector(player)) return;
    player.stopped.Remove(this, &CinematicControllerPairCams::OnDirectorPairStopped);
    CinematicPairFinished.Raise(this, currentPair);
}

void CinematicControllerPairCams::OnDirectorStopped(PlayableDirector& player)
{
    if (!IsOwnDirector(player)) return;
    Camera* chase = chaseCamera.get();
    MoveLodDetectors(CinematicCameraObject(), chase ? &chase->gameObject() : nullptr);
    SetCinematicCameraActive(false);
    if (chase) chase->gameObject().SetActive(true);
    if (ZAV_FindCamera* registry = ZAV_FindCamera::instance()) registry->SetNewCamera(nullptr, false);
    CinematicFinished.Raise(this);
}

// Pose, targets and lens; the camera model has no refresh or blend settings of its own to copy.
void CinematicControllerPairCams::CopyCamera(const VirtualCamera& from, VirtualCamera& to)
{
    to.transform().SetPositionAndRotation(from.transform().position(), from.transform().rotation());
    to.follow = from.follow;
    to.lookAt = from.lookAt;
    to.followOffset = from.followOffset;
    to.lens = from.lens;
}
