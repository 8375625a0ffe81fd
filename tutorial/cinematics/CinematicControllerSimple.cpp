/*
 * Plays one cinematic with the HUD hidden, from StartSimple to the director's stop. StartSimple
 * switches cameras, registers the cinematic one and starts the timeline; OnDirectorStopped
 * switches back, enables the canvas camera and raises CinematicFinished. Unlike the tutorial form
 * it moves no level-of-detail detectors and has no skip.
 */
#include "tutorial/cinematics/CinematicControllerSimple.h"

#include "actionphase/driving/ZAV_FindCamera.h"
#include "actionphase/hud/UIHUD.h"
#include "platform/camera.h"
#include "platform/timeline.h"
#include "ui/navigation/UINavigationManager.h"

void CinematicControllerSimple::StartSimple(bool fadeOnFinish)
{
    _fadeOnFinish = fadeOnFinish;
    UINavigationManager* navigation = UINavigationManager::instance();
    if (UIHUD* hud = navigation ? navigation->GetScreen<UIHUD>() : nullptr) hud->UnShowAll();
    SetChaseCameraEnabled(false);
    SetCinematicCameraActive(true);
    if (ZAV_FindCamera* registry = ZAV_FindCamera::instance()) registry->SetNewCamera(cinematicCamera.get(), false);
    PlayFromStart();
    ListenToDirector(true);
}

void CinematicControllerSimple::OnDirectorStopped(PlayableDirector& player)
{
    if (!IsOwnDirector(player)) return;
    // The subscription lasts for one run, and StartSimple makes it anew.
    ListenToDirector(false);
    SetCinematicCameraActive(false);
    SetChaseCameraEnabled(true);
    if (ZAV_FindCamera* registry = ZAV_FindCamera::instance()) registry->SetNewCamera(nullptr, false);
    if (UINavigationManager* navigation = UINavigationManager::instance()) {
        if (Camera* canvas = navigation->GetCanvasCamera()) canvas->SetEnabled(true);
    }
    if (_fadeOnFinish) Fade(true, false);
    // Listeners run after the cameras are back, so they can start from the normal view.
    CinematicFinished.Raise(this);
}
