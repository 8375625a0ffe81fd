// The driving scene's gameplay-camera registry. It holds the camera the player currently looks through
// (zavCam) and the scene's own one (original_zavCam); photo mode and the cinematics swap the current camera
// through SetNewCamera, and whatever faces the camera (lamp flares, pickups) follows CameraChanged.
#pragma once

#include "frame/Singleton.h"
#include "platform/camera.h"
#include "platform/event.h"
#include "platform/object.h"

class ZAV_FindCamera : public ZUNO::SceneSingleton<ZAV_FindCamera> {
public:
    // The current camera; looked up again among the children when it is gone.
    Camera* GetCamera();
    // A null camera means the scene's own one. restoreIfDisabled activates an inactive camera object.
    void SetNewCamera(Camera* cam, bool restoreIfDisabled);
    // Enables or disables the current camera component (photo mode).
    void ToggleCam(bool state);

    Ref<Camera> zavCam;
    Ref<Camera> original_zavCam;

    static inline Event<Camera*> CameraChanged;

protected:
    void Start() override;
};
