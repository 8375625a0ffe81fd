// platform/tween_ui_shortcuts.h: tweens of interface elements and camera lenses, made by the tween engine of the
// element's engine. Each tween targets the element's game object, so with safe mode it dies with it.
#pragma once

#include "platform/color.h"
#include "platform/math.h"
#include "platform/tween_handle.h"

class Camera;
class CanvasGroup;
class Graphic;
class Image;
class RectTransform;

Tween DOAnchorPos(RectTransform& rect, Vector2 endValue, float duration, bool snapping = false);
Tween DOSizeDelta(RectTransform& rect, Vector2 endValue, float duration, bool snapping = false);

Tween DOFade(CanvasGroup& group, float endValue, float duration);

// Images and text labels: the graphic's colour, or only its alpha (the other channels stay).
Tween DOColor(Graphic& graphic, Color endValue, float duration);
Tween DOFade(Graphic& graphic, float endValue, float duration);
Tween DOFillAmount(Image& image, float endValue, float duration);

Tween DOFieldOfView(Camera& camera, float endValue, float duration);
Tween DONearClipPlane(Camera& camera, float endValue, float duration);
Tween DOFarClipPlane(Camera& camera, float endValue, float duration);
