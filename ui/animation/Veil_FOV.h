// Keeps a veil camera at the field of view of the camera it follows. Without one set, it follows the nearest
// camera above it in the hierarchy.
#pragma once

#include "platform/camera.h"
#include "platform/component.h"

class Veil_FOV : public Component {
public:
    Ref<Camera> refCamera;
    Ref<Camera> veilCamera;

protected:
    void Start() override;
    void Update() override;
};
