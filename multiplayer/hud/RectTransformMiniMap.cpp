/*
 * Fits a camera's viewport to a frame of the interface. RePosition remembers the camera and
 * rectangle it is given, then asks the two static helpers for origin and size. Each helper builds
 * a fresh viewport snapshot, so the result reflects the layout at the time of the call and must be
 * requested again after the frame moves.
 */
#include "multiplayer/hud/RectTransformMiniMap.h"

#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/rect_transform.h"
#include "platform/rendering.h"
#include "ui/navigation/UINavigationManager.h"

namespace {
// The screen points of a rectangle's pivot and of its bottom-left and top-right corners, and the screen size in
// pixels (zero without a render world), through the navigation manager's canvas camera (none: an overlay canvas).
struct RectTransformMiniMapViewport {
    Vector2 pivot, low, high, screen;

    explicit RectTransformMiniMapViewport(const RectTransform& rect)
    {
        UINavigationManager* navigation = UINavigationManager::instance();
        const Camera* camera = navigation ? navigation->GetCanvasCamera() : nullptr;
        Vector3 corners[4];
        rect.GetWorldCorners(corners);
        pivot = RectTransformUtility::WorldToScreenPoint(camera, rect.transform().position());
        low = RectTransformUtility::WorldToScreenPoint(camera, corners[0]);
        high = RectTransformUtility::WorldToScreenPoint(camera, corners[2]);
        if (const RenderWorld* world = RenderWorld::Of(rect.engine()))
            screen = {static_cast<float>(world->screen().width()), static_cast<float>(world->screen().height())};
    }

    // Fractions of the screen: corners 200 pixels apart on a 2000 pixel width give 0.1. A zero
    // screen size returns zero instead of dividing by it.
    Vector2 Size() const
    {
        if (screen.x <= 0.0f || screen.y <= 0.0f) return Vector2::zero();
        return {(high.x - low.x) / screen.x, (high.y - low.y) / screen.y};
    }

    // Half the size is taken off the pivot, so the pivot is treated as the centre: at x 1800 with
    // width 200 on 2000 pixels the origin is 0.85.
    Vector2 Origin() const
    {
        if (screen.x <= 0.0f || screen.y <= 0.0f) return Vector2::zero();
        return {(pivot.x - (high.x - low.x) * 0.5f) / screen.x, (pivot.y - (high.y - low.y) * 0.5f) / screen.y};
    }
};
}  // namespace

// A null argument keeps the value remembered earlier, which lets MiniMap pass only its camera.
// Nothing happens until both are known.
void RectTransformMiniMap::RePosition(Camera* camera, RectTransform* rect)
{
    if (camera) m_camera = camera;
    if (rect) m_rect = rect;
    Camera* target = m_camera.get();
    const RectTransform* frame = m_rect.get();
    if (!target || !frame) return;
    // Callers that want the camera off must disable it after this call.
    target->SetEnabled(true);
    target->SetRect(Rect(GetNormalizedScreenPosition(*frame), GetNormalizedScreenSize(*frame)));
}

Vector2 RectTransformMiniMap::GetNormalizedScreenPosition(const RectTransform& rect)
{
    return RectTransformMiniMapViewport(rect).Origin();
}

Vector2 RectTransformMiniMap::GetNormalizedScreenSize(const RectTransform& rect)
{
    return RectTransformMiniMapViewport(rect).Size();
}
