#include "tutorial/cinematics/CinematicController.h"

void CinematicController::StartCinematic(GameObject* trigger)
{
    playing = true;
    ownsPlaying = true;
    CinematicStart.Raise(trigger);
}

void CinematicController::EndCinematic()
{
    if (!ownsPlaying) return;
    ownsPlaying = false;
    playing = false;
    CinematicEnded.Raise();
}

// A controller that goes with its scene mid-cinematic must not leave the toasts paused for the next scene.
void CinematicController::OnDestroy() { EndCinematic(); }
