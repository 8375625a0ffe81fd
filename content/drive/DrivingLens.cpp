/*
 * Gives one camera object a 60 degree lens that draws from 0.1 to 1500, then a listener, a fade
 * and a flare layer, and returns its camera.
 */
#include "content/drive/DrivingLens.h"

#include "platform/audio.h"
#include "platform/camera.h"
#include "platform/game_object.h"
#include "ui/animation/ZAV_Fade.h"

Camera& DressDrivingLens(GameObject& lens)
{
    Camera& camera = lens.AddComponent<Camera>();
    camera.SetFieldOfView(60.0f);
    camera.SetNearClipPlane(0.1f);
    camera.SetFarClipPlane(1500.0f);
    camera.SetClearFlags(CameraClearFlags::Skybox);
    lens.AddComponent<AudioListener>();
    lens.AddComponent<ZAV_Fade>();
    lens.AddComponent<FlareLayer>();
    return camera;
}
