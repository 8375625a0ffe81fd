// The minimap's frame on the online HUD: the minimap camera draws into the screen rectangle of a UI rectangle.
// RePosition keeps each argument it is given; once both a camera and a rectangle are known the camera is turned
// on and its viewport set to the rectangle's normalised screen rectangle.
#pragma once

#include "platform/component.h"
#include "platform/math.h"
#include "platform/object.h"

class Camera;
class RectTransform;

class RectTransformMiniMap : public Component {
public:
    Ref<Camera> m_camera;
    Ref<RectTransform> m_rect;

    void RePosition(Camera* camera, RectTransform* rect);

    // The bottom-left corner and the size of a UI rectangle on screen, both in fractions of the screen.
    static Vector2 GetNormalizedScreenPosition(const RectTransform& rect);
    static Vector2 GetNormalizedScreenSize(const RectTransform& rect);
};
