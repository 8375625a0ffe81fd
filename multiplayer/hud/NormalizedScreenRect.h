// The part of the screen a UI rectangle covers, as a camera viewport (0..1 from the bottom left), so a camera's
// picture fills a frame of the interface: the size is the span of the rectangle's bottom-left and top-right
// corners, the origin is the rectangle's position less half that size, both over the screen's width and height.
// The points go through the canvas's camera (null for an overlay canvas, whose world space is screen pixels).
#pragma once

#include "platform/math.h"

class Camera;
class RectTransform;
class Screen;

Rect NormalizedScreenRect(const RectTransform& frame, const Camera* canvasCamera, const Screen& screen);
