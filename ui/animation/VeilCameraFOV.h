// Keeps a veil camera at the field of view of the camera a timeline drives, after each frame's updates.
#pragma once

#include "platform/camera.h"
#include "platform/component.h"

class VeilCameraFOV : public Component {
public:
    Ref<Camera> veilCamera;
    Ref<Camera> timeLineCamera;

protected:
    void Start() override { veilCamera = GetComponent<Camera>(); }
    void LateUpdate() override
    {
        if (timeLineCamera && veilCamera) veilCamera->SetFieldOfView(timeLineCamera->fieldOfView());
    }
};
