// The tutorial form of the mission cinematics: the chase camera hands the view (and the level-of-detail
// spheres) to the cinematic camera, which becomes the gameplay camera until the timeline stops; the ads go off
// meanwhile only for the missions tutorial. A skip fades to black, jumps the timeline to its end and fades the
// car's view back in; with finishWithVehiclePos the last virtual camera rides on the chase camera, so the last
// shot lands exactly on the car's view.
#pragma once

#include "platform/virtual_camera.h"
#include "tutorial/cinematics/CinamaticController.h"

class CinematicControllerFTUE : public CinamaticController {
public:
    Ref<VirtualCamera> carVirtualCamera;
    Ref<VirtualCamera> lastVCam;
    bool skipped = false;

    void StartSimple(bool fadeOnFinish, bool finishWithVehiclePos, bool skipInFade, bool skipOutFade);
    void OnSkipped();
    void RepositionCarCamera() { PlaceOnChaseCamera(carVirtualCamera.get()); }
    void OnDirectorStopped(PlayableDirector& player) override;

private:
    static bool MissionsTutorialPending();
    static void ToggleAdsForMissions(bool on);
    Routine FollowChaseCamera();
    Routine SkipRoutine();

    bool _fadeOnFinish = false;
    bool inFade = false;
    bool outFade = false;
};
