// The plain form of the mission cinematics: every HUD element goes, the chase camera hands the view to the
// cinematic camera until the timeline stops, and the ads are left as they are. The HUD is not brought back
// here: the caller restores it.
#pragma once

#include "platform/virtual_camera.h"
#include "tutorial/cinematics/CinamaticController.h"

class CinematicControllerSimple : public CinamaticController {
public:
    Ref<VirtualCamera> carVirtualCamera;

    void StartSimple(bool fadeOnFinish);
    void StartCinematic() override { StartSimple(true); }
    void RepositionCarCamera() { PlaceOnChaseCamera(carVirtualCamera.get()); }
    void OnDirectorStopped(PlayableDirector& player) override;

private:
    bool _fadeOnFinish = false;
};
