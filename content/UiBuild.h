// Small pieces content uses to lay out interface objects it builds by code.
#pragma once

#include <string>

#include "platform/game_object.h"
#include "platform/math.h"
#include "platform/rect_transform.h"

class Canvas;
class GraphicRaycaster;

// A rectangle that fills its parent.
inline RectTransform& Stretched(GameObject& object)
{
    RectTransform& rect = object.AddComponent<RectTransform>();
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.SetSizeDelta({0.0f, 0.0f});
    return rect;
}

// A rectangle of `size` anchored at one point of its parent, `position` away from it.
inline RectTransform& Anchored(GameObject& object, Vector2 anchor, Vector2 position, Vector2 size)
{
    RectTransform& rect = object.AddComponent<RectTransform>();
    rect.SetAnchors(anchor, anchor);
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    return rect;
}

// How a scene's interface root meets screens of other sizes: pixel for pixel, or scaled from the 1920 x 1080
// the pages are laid out for.
enum class UiScaling { ConstantPixels, WithScreenSize };

struct SceneUiRoot {
    GameObject& object;
    Canvas& canvas;
    GraphicRaycaster& raycaster;
};

// The root object of a scene's interface: a canvas over the screen that takes clicks.
SceneUiRoot BuildSceneUiRoot(Engine& engine, const std::string& name, UiScaling scaling);
// A full-size rectangle under the root that keeps the pages clear of the screen's notch and rounded corners.
Transform& AddSafeArea(Engine& engine, Transform& root);
