/*
 * Projects a UI rectangle's position and two opposite corners to screen pixels and divides them by
 * the screen size.
 */
#include "multiplayer/hud/NormalizedScreenRect.h"

#include "platform/rect_transform.h"
#include "platform/screen.h"
#include "platform/transform.h"

Rect NormalizedScreenRect(const RectTransform& frame, const Camera* canvasCamera, const Screen& screen)
{
    Vector3 corners[4];
    frame.GetWorldCorners(corners);
    const Vector2 position = RectTransformUtility::WorldToScreenPoint(canvasCamera, frame.transform().position());
    const Vector2 bottomLeft = RectTransformUtility::WorldToScreenPoint(canvasCamera, corners[0]);
    const Vector2 topRight = RectTransformUtility::WorldToScreenPoint(canvasCamera, corners[2]);
    const float width = static_cast<float>(screen.width());
    const float height = static_cast<float>(screen.height());
    const Vector2 pixels = topRight - bottomLeft;
    // A 200 by 100 pixel frame positioned at (1800, 900) on a 2000 by 1000 screen gives (0.85,
    // 0.85, 0.1, 0.1). The origin meets the bottom-left corner only when the pivot is central.
    return {(position.x - pixels.x * 0.5f) / width, (position.y - pixels.y * 0.5f) / height, pixels.x / width,
            pixels.y / height};
}
