/*
 * Keeps a current camera and a fallback, both taken from the children at start, and announces each
 * swap to listeners.
 */
#include "actionphase/driving/ZAV_FindCamera.h"

#include "platform/game_object.h"

void ZAV_FindCamera::Start()
{
    Camera* found = GetComponentInChildren<Camera>();
    zavCam = found;
    original_zavCam = found;
}

Camera* ZAV_FindCamera::GetCamera()
{
    if (!zavCam) zavCam = GetComponentInChildren<Camera>();
    return zavCam.get();
}

void ZAV_FindCamera::SetNewCamera(Camera* cam, bool restoreIfDisabled)
{
    zavCam = cam ? cam : original_zavCam.get();
    Camera* current = zavCam.get();
    if (restoreIfDisabled && current && !current->gameObject().activeSelf()) current->gameObject().SetActive(true);
    // Raised on every call, even when the camera stays the same or is null, so listeners must
    // accept a null pointer.
    if (CameraChanged.HasListeners()) CameraChanged.Raise(current);
}

void ZAV_FindCamera::ToggleCam(bool state)
{
    if (Camera* current = GetCamera()) current->SetEnabled(state);
}
