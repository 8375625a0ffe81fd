// Draws its camera's view volume in the editor's scene view. The game has no scene view, so it draws nothing
// at run time; it keeps the camera it would draw.
#pragma once

#include "platform/component.h"
#include "platform/object.h"

class Camera;

class DrawCamFrustum : public Component {
public:
    Ref<Camera> m_camera;
};
