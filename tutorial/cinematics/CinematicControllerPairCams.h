// The paired-camera form: scene events start a numbered pair of virtual cameras; under a cut to black the pair's
// poses, targets and lenses are copied onto the two cameras the timeline animates, and the timeline plays at the
// asked speed. With finishWithVehicleCamera the second camera stands on the chase camera and the timeline stops
// at its end; without it the last frame holds until StopCinematic.
#pragma once

#include <vector>

#include "platform/virtual_camera.h"
#include "tutorial/cinematics/CinamaticController.h"

class CinematicControllerPairCams : public CinamaticController {
public:
    struct CamVPair {
        int pairID = 0;
        Ref<VirtualCamera> cam1;
        Ref<VirtualCamera> cam2;
    };

    static inline Event<CinematicControllerPairCams*, int> CinematicPairFinished;

    std::vector<CamVPair> vCAms;
    Ref<VirtualCamera> vCam1;
    Ref<VirtualCamera> vCam2;
    int currentPair = 0;

    void StartPair(int pairID, double speed, bool finishWithVehicleCamera);
    void StartCinematic() override {}
    void OnDirectorStopped(PlayableDirector& player) override;

protected:
    void Start() override { CinamaticController::Start(); }

private:
    Routine PairRoutine(CamVPair pair, double speed, bool finishWithVehicleCamera);
    void OnDirectorPairStopped(PlayableDirector& player);
    static void CopyCamera(const VirtualCamera& from, VirtualCamera& to);

    Ref<Camera> chaseCamera;
};
