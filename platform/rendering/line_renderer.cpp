/*
 * Describes lines, trails and sprites to the renderer as bounds and draw items. Lines use points
 * set by the caller, while a trail records its own path as StepFrame is called with the elapsed
 * time. Draw items point into storage owned by the components, so a component must stay alive and
 * unchanged until its items have been used. Components with nothing to draw add no item and fall
 * back to the base class's bounds.
 */
#include "platform/line_renderer.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/game_object.h"

namespace {

Bounds PointBounds(const Vector3* points, std::size_t count, float width)
{
    if (count == 0) return {};
    Vector3 low = points[0], high = points[0];
    for (std::size_t i = 1; i < count; ++i) {
        low = Vector3::Min(low, points[i]);
        high = Vector3::Max(high, points[i]);
    }
    Bounds box;
    box.SetMinMax(low, high);
    // The points have no thickness of their own, so the box is grown by the line's width.
    box.Expand(width);
    return box;
}

}  // namespace

void LineRenderer::SetPositionCount(int count)
{
    // A negative count empties the line. Resizing may move the storage, which leaves pointers in
    // items collected earlier dangling.
    points.resize(static_cast<std::size_t>(std::max(0, count)));
}

Vector3 LineRenderer::GetPosition(int index) const
{
    if (index < 0 || index >= positionCount()) return {};
    return points[static_cast<std::size_t>(index)];
}

void LineRenderer::SetPosition(int index, const Vector3& position)
{
    if (index < 0 || index >= positionCount()) return;
    points[static_cast<std::size_t>(index)] = position;
}

Bounds LineRenderer::bounds() const
{
    // The larger of the two end widths covers the line along its whole length.
    const Bounds local = PointBounds(points.data(), points.size(), std::max(widths[0], widths[1]));
    if (points.empty()) return Renderer::bounds();
    return worldSpace ? local : TransformBounds(transform().localToWorldMatrix(), local);
}

void LineRenderer::CollectDrawItems(std::vector<DrawItem>& out) const
{
    if (points.size() < 2) return;
    DrawItem item = BaseItem(0);
    item.kind = DrawKind::Line;
    // World-space points are already final, so the object's own transform must not be applied to
    // them again.
    if (worldSpace) item.localToWorld = Matrix4x4::identity();
    item.points = points.data();
    item.pointCount = positionCount();
    item.startWidth = widths[0];
    item.endWidth = widths[1];
    item.startColor = colors[0];
    item.endColor = colors[1];
    item.loop = closed;
    out.push_back(item);
}

Vector3 TrailRenderer::GetPosition(int index) const
{
    if (index < 0 || index >= positionCount()) return {};
    return path[static_cast<std::size_t>(index)].position;
}

void TrailRenderer::Clear()
{
    // hadPoints stays as it was, so a trail with destroyWhenEmpty that has stopped emitting can
    // destroy its object on the next step.
    path.clear();
}

void TrailRenderer::StepFrame(float deltaTime)
{
    // Points are appended at the back and age together, so the oldest is at the front and expiry
    // can stop at the first one still young enough.
    for (Point& point : path) point.age += deltaTime;
    while (!path.empty() && path.front().age >= lifetime) path.pop_front();
    if (isEmitting) {
        const Vector3 here = transform().position();
        // A resting object adds no points until its last one expires, after which a new one is
        // placed at once. An emitting trail is therefore never empty at the end of a step.
        if (path.empty() || Vector3::Distance(path.back().position, here) >= minDistance) path.push_back({here, 0.0f});
    }
    // Remembers that the trail once had points, so that one which has not started emitting does
    // not destroy its object on the first step.
    if (!path.empty()) hadPoints = true;
    if (destroyWhenEmpty && hadPoints && path.empty()) engine().Destroy(gameObject());
}

Bounds TrailRenderer::bounds() const
{
    if (path.empty()) return Renderer::bounds();
    // Path points are recorded in world space, so the box needs no transform.
    Vector3 low = path.front().position, high = low;
    for (const Point& point : path) {
        low = Vector3::Min(low, point.position);
        high = Vector3::Max(high, point.position);
    }
    Bounds box;
    box.SetMinMax(low, high);
    box.Expand(std::max(widths[0], widths[1]));
    return box;
}

void TrailRenderer::CollectDrawItems(std::vector<DrawItem>& out) const
{
    if (path.size() < 2) return;
    // The strip starts at the object (start width) and ends at the oldest point (end width).
    drawPoints.clear();
    // Copies the positions, without their ages, into one array with the newest first: a path of A,
    // B, C becomes C, B, A. The next call refills this array, so the item's points hold only until
    // then.
    for (auto it = path.rbegin(); it != path.rend(); ++it) drawPoints.push_back(it->position);
    DrawItem item = BaseItem(0);
    item.kind = DrawKind::Line;
    item.localToWorld = Matrix4x4::identity();
    item.points = drawPoints.data();
    item.pointCount = static_cast<int>(drawPoints.size());
    item.startWidth = widths[0];
    item.endWidth = widths[1];
    item.startColor = colors[0];
    item.endColor = colors[1];
    out.push_back(item);
}

Bounds SpriteRenderer::bounds() const
{
    if (!spriteRef) return Renderer::bounds();
    return TransformBounds(transform().localToWorldMatrix(), spriteRef->bounds());
}

void SpriteRenderer::CollectDrawItems(std::vector<DrawItem>& out) const
{
    if (!spriteRef) return;
    DrawItem item = BaseItem(0);
    item.kind = DrawKind::Sprite;
    // The item gets a bare pointer, so the sprite must outlive it.
    item.sprite = spriteRef.get();
    item.color = tint;
    item.flipX = flips[0];
    item.flipY = flips[1];
    out.push_back(item);
}
