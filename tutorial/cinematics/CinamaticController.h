// The camera sequences of the tutorial missions: a timeline player on the same object drives virtual cameras
// and this controller's cinematic camera, whose object is active only while a sequence plays. The base starts
// the timeline from 0 with the driving scene's ads off and, when its own player stops, switches the ads back on,
// puts the camera away and raises CinematicFinished. The forms (tutorial, simple, paired cameras) hand the view
// from the car's chase camera to the cinematic camera and back in their own ways.
#pragma once

#include "platform/component.h"
#include "platform/event.h"
#include "platform/object.h"
#include "platform/routine.h"

class Camera;
class GameObject;
class PlayableDirector;
class VirtualCamera;

class CinamaticController : public Component {
public:
    static constexpr float kFadeSeconds = 0.3f;

    static inline Event<CinamaticController*> CinematicFinished;

    Ref<PlayableDirector> director;
    Ref<Camera> cinematicCamera;

    virtual void StopCinematic();
    virtual void StartCinematic();
    virtual void OnDirectorStopped(PlayableDirector& player);
    bool IsPlaying() const;
    static void PlayAtSpeed(PlayableDirector& player, double speed);

protected:
    // Takes the timeline player of this object, once before the first frame.
    void Start() override;

    void ListenToDirector(bool listen);
    void PlayFromStart();
    void SetCinematicCameraActive(bool active);
    bool IsOwnDirector(const PlayableDirector& player) const { return director.get() == &player; }

    // The chase camera of the driving scene and what rides on it.
    static Camera* ChaseCamera();
    static void SetChaseCameraEnabled(bool enabled);
    static void PlaceOnChaseCamera(VirtualCamera* camera);
    static void MoveLodDetectors(GameObject* from, GameObject* to);
    GameObject* CinematicCameraObject() const;
    // A cut: the screen snaps to `from` and fades to `to` over 0.3 s of real time.
    static void Fade(bool fromBlack, bool toBlack);

private:
    void DirectorStopped(PlayableDirector& player) { OnDirectorStopped(player); }
};
