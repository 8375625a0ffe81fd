// A place in the 3D scene where a veil sits, with the camera that renders it.
#pragma once

#include "platform/camera.h"
#include "platform/component.h"

class Veil_CameraPosition : public Component {
public:
    void SetUpCamera(bool activate)
    {
        if (VeilCameraRef) VeilCameraRef->SetEnabled(activate);
    }

    Ref<Camera> VeilCameraRef;
};
