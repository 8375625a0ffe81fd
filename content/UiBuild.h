// Small pieces content uses to lay out interface objects it builds by code.
#pragma once

#include "platform/game_object.h"
#include "platform/math.h"
#include "platform/rect_transform.h"

// A rectangle that fills its parent.
inline RectTransform& Stretched(GameObject& object)
{
    RectTransform& rect = object.AddComponent<RectTransform>();
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.SetSizeDelta({0.0f, 0.0f});
    return rect;
}
