#include "multiplayer/hud/RectTransformMiniMap.h"

#include "multiplayer/hud/NormalizedScreenRect.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/rect_transform.h"
#include "platform/rendering.h"
#include "ui/navigation/UINavigationManager.h"

namespace {
// Through the navigation manager's canvas camera (none: an overlay canvas); nothing without a render world.
Rect RectTransformMiniMapViewport(const RectTransform& rect)
{
    const RenderWorld* world = RenderWorld::Of(rect.engine());
    if (!world) return {};
    UINavigationManager* navigation = UINavigationManager::instance();
    return NormalizedScreenRect(rect, navigation ? navigation->GetCanvasCamera() : nullptr, world->screen());
}
}  // namespace

void RectTransformMiniMap::RePosition(Camera* camera, RectTransform* rect)
{
    if (camera) m_camera = camera;
    if (rect) m_rect = rect;
    Camera* target = m_camera.get();
    const RectTransform* frame = m_rect.get();
    if (!target || !frame) return;
    target->SetEnabled(true);
    target->SetRect(RectTransformMiniMapViewport(*frame));
}

Vector2 RectTransformMiniMap::GetNormalizedScreenPosition(const RectTransform& rect)
{
    const Rect viewport = RectTransformMiniMapViewport(rect);
    return {viewport.x, viewport.y};
}

Vector2 RectTransformMiniMap::GetNormalizedScreenSize(const RectTransform& rect)
{
    const Rect viewport = RectTransformMiniMapViewport(rect);
    return {viewport.width, viewport.height};
}
