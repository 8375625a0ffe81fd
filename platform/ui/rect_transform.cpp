/*
 * Works out a rectangle's size from its parent's rectangle, its anchors and its size delta, and
 * keeps the transform's local position in step with the anchored position. Sizes flow down through
 * rect(), which keeps its result while three epochs stand still. Positions are settled in
 * SyncPosition, which first takes in a move made directly on the transform and then writes the
 * place the anchors ask for. Setters sync, change a field, sync again, and let NoteShapeSince
 * decide what has gone stale.
 */
#include "platform/rect_transform.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstring>

#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/game_object.h"

namespace {

// Raised whenever any rect transform's anchors, pivot or size change: a kept rect is good while it stays.
std::atomic<std::uint64_t> rectTransformShapeEpoch{0};

// Top-down, so each rectangle is placed after the ones it sits in.
void SyncChain(const RectTransform& rect)
{
    // The chain ends at the first parent object without a RectTransform, since parentRect looks
    // only one level up.
    std::vector<const RectTransform*> chain;
    for (const RectTransform* at = &rect; at; at = at->parentRect()) chain.push_back(at);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->SyncPosition();
}

}  // namespace

RectTransform::RectTransform() = default;

RectTransform* RectTransform::parentRect() const
{
    // A null answer is kept too, which is why parentKnown stands beside the pointer.
    const std::uint64_t components = engine().componentEpoch();
    const std::uint64_t hierarchy = engine().hierarchyEpoch();
    if (parentKnown && parentComponentEpoch == components && parentHierarchyEpoch == hierarchy) return parentFound;
    const Transform* parent = transform().parent();
    parentFound = parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
    parentComponentEpoch = components;
    parentHierarchyEpoch = hierarchy;
    parentKnown = true;
    return parentFound;
}

Rect RectTransform::rect() const
{
    // The shape epoch is shared by all rect transforms, so a shape change in one makes every kept
    // rect be worked out again on its next read.
    const std::uint64_t shapes = rectTransformShapeEpoch.load(std::memory_order_relaxed);
    const std::uint64_t components = engine().componentEpoch();
    const std::uint64_t hierarchy = engine().hierarchyEpoch();
    if (rectKept && keptShapeEpoch == shapes && keptComponentEpoch == components && keptHierarchyEpoch == hierarchy) {
        return keptRect;
    }
    const RectTransform* parent = parentRect();
    const Vector2 parentSize = parent ? parent->rect().size() : Vector2{};
    // With a parent 800 wide, anchors 0.25 and 0.75 and a delta of 20, the width is 420; a pivot
    // of 0.5 then puts x at -210. Without a parent the size is the delta alone.
    const Vector2 size = parentSize * (maxAnchor - minAnchor) + delta;
    keptRect = {-pivotPoint.x * size.x, -pivotPoint.y * size.y, size.x, size.y};
    keptShapeEpoch = shapes;
    keptComponentEpoch = components;
    keptHierarchyEpoch = hierarchy;
    rectKept = true;
    return keptRect;
}

// Compares bytes, so a change from 0.0 to -0.0 counts. A change from the anchored field onward
// notes a layout change but leaves kept rects good; this relies on Shape holding the fields that
// decide size ahead of anchored.
void RectTransform::NoteShapeSince(const Shape& before) const
{
    const Shape now = shape();
    if (std::memcmp(&before, &now, sizeof(Shape)) == 0) return;
    transform().NoteLayoutChange();
    if (std::memcmp(&before, &now, offsetof(Shape, anchored)) == 0) return;
    rectTransformShapeEpoch.fetch_add(1, std::memory_order_relaxed);
}

// The point in the parent's coordinates that anchored is measured from. For a parent spanning -400
// to 400 with anchors 0.25 and 0.75, the anchors lie at -200 and 200, and a pivot of 0.5 gives 0.
Vector2 RectTransform::AnchorReference() const
{
    const RectTransform* parent = parentRect();
    const Rect area = parent ? parent->rect() : Rect{};
    const Vector2 low = area.min() + area.size() * minAnchor;
    const Vector2 high = area.min() + area.size() * maxAnchor;
    return {Mathf::LerpUnclamped(low.x, high.x, pivotPoint.x), Mathf::LerpUnclamped(low.y, high.y, pivotPoint.y)};
}

void RectTransform::SyncPosition() const
{
    Transform& own = transform();
    const Vector3 local = own.localPosition();
    const Vector2 reference = AnchorReference();
    // A lastWritten that is not finite means nothing was written yet, so the transform's position
    // is not mistaken for an outside move and anchored wins.
    const bool written = std::isfinite(lastWritten.x);
    if (written && (local.x != lastWritten.x || local.y != lastWritten.y)) anchored = Vector2(local) - reference;
    const Vector3 wanted{reference.x + anchored.x, reference.y + anchored.y, local.z};
    if (!wanted.Equals(local)) own.SetLocalPosition(wanted);
    lastWritten = Vector2(wanted);
}

void RectTransform::SetAnchorMin(Vector2 value)
{
    // Taken before the first sync, so an outside move which that sync takes in is noted as well.
    // The first sync must run under the old anchors, or the move would be measured from the wrong
    // reference.
    const Shape before = shape();
    SyncPosition();
    minAnchor = value;
    SyncPosition();
    NoteShapeSince(before);
}

void RectTransform::SetAnchorMax(Vector2 value)
{
    const Shape before = shape();
    SyncPosition();
    maxAnchor = value;
    SyncPosition();
    NoteShapeSince(before);
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max)
{
    const Shape before = shape();
    SyncPosition();
    minAnchor = min;
    maxAnchor = max;
    SyncPosition();
    NoteShapeSince(before);
}

void RectTransform::SetPivot(Vector2 value)
{
    const Shape before = shape();
    SyncPosition();
    pivotPoint = value;
    SyncPosition();
    NoteShapeSince(before);
}

void RectTransform::SetSizeDelta(Vector2 value)
{
    const Shape before = shape();
    SyncPosition();
    delta = value;
    SyncPosition();
    NoteShapeSince(before);
}

Vector2 RectTransform::anchoredPosition() const
{
    SyncPosition();
    return anchored;
}

void RectTransform::SetAnchoredPosition(Vector2 value)
{
    const Shape before = shape();
    SyncPosition();
    anchored = value;
    SyncPosition();
    NoteShapeSince(before);
}

Vector3 RectTransform::anchoredPosition3D() const
{
    SyncPosition();
    return {anchored.x, anchored.y, transform().localPosition().z};
}

void RectTransform::SetAnchoredPosition3D(const Vector3& value)
{
    const Shape before = shape();
    SyncPosition();
    anchored = Vector2(value);
    const Vector2 reference = AnchorReference();
    const Vector3 wanted{reference.x + anchored.x, reference.y + anchored.y, value.z};
    // Written here and not through SyncPosition, which would keep the old z; lastWritten must
    // follow, or the next sync would see an outside move.
    transform().SetLocalPosition(wanted);
    lastWritten = Vector2(wanted);
    NoteShapeSince(before);
}

Vector2 RectTransform::offsetMin() const
{
    return anchoredPosition() - Vector2::Scale(delta, pivotPoint);
}

void RectTransform::SetOffsetMin(Vector2 value)
{
    const Shape before = shape();
    const Vector2 offset = value - offsetMin();
    SyncPosition();
    // Moves the low corner and holds the high one. With an offset of 10, a pivot of 0.25 and a
    // delta of 100, the delta becomes 90 and anchored gains 7.5, so offsetMax stays at anchored
    // plus 75 as before.
    delta -= offset;
    anchored += Vector2::Scale(offset, Vector2::one() - pivotPoint);
    SyncPosition();
    NoteShapeSince(before);
}

Vector2 RectTransform::offsetMax() const
{
    return anchoredPosition() + Vector2::Scale(delta, Vector2::one() - pivotPoint);
}

void RectTransform::SetOffsetMax(Vector2 value)
{
    const Shape before = shape();
    const Vector2 offset = value - offsetMax();
    SyncPosition();
    delta += offset;
    anchored += Vector2::Scale(offset, pivotPoint);
    SyncPosition();
    NoteShapeSince(before);
}

void RectTransform::GetLocalCorners(Vector3 corners[4]) const
{
    const Rect area = rect();
    corners[0] = {area.xMin(), area.yMin(), 0.0f};
    corners[1] = {area.xMin(), area.yMax(), 0.0f};
    corners[2] = {area.xMax(), area.yMax(), 0.0f};
    corners[3] = {area.xMax(), area.yMin(), 0.0f};
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const
{
    // The matrix depends on the local position of each ancestor, so those are settled first.
    SyncChain(*this);
    GetLocalCorners(corners);
    const Matrix4x4 toWorld = transform().localToWorldMatrix();
    for (int i = 0; i < 4; ++i) corners[i] = toWorld.MultiplyPoint3x4(corners[i]);
}

void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size)
{
    const int index = static_cast<int>(axis);
    const RectTransform* parent = parentRect();
    const Vector2 parentSize = parent ? parent->rect().size() : Vector2{};
    Vector2 value = delta;
    // Solves the formula in rect() for the delta: size 500 in a parent 800 wide with anchors 0 and
    // 0.5 needs 100.
    value[index] = size - parentSize[index] * (maxAnchor[index] - minAnchor[index]);
    SetSizeDelta(value);
}

void RectTransform::SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size)
{
    const Shape before = shape();
    const int axis = (edge == RectEdge::Top || edge == RectEdge::Bottom) ? 1 : 0;
    const bool fromEnd = edge == RectEdge::Top || edge == RectEdge::Right;
    SyncPosition();
    minAnchor[axis] = maxAnchor[axis] = fromEnd ? 1.0f : 0.0f;
    delta[axis] = size;
    // For the right edge, inset 10, size 100 and pivot 0.5 give -60; for the left edge they give
    // 60.
    anchored[axis] = fromEnd ? -inset - size * (1.0f - pivotPoint[axis]) : inset + size * pivotPoint[axis];
    SyncPosition();
    NoteShapeSince(before);
}

namespace RectTransformUtility {

bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint, const Camera* camera,
                                        Vector2& localPoint)
{
    SyncChain(rect);
    // Without a camera the rectangle's world x and y are screen pixels, so the ray runs straight
    // along z through the point.
    const Ray ray = camera ? camera->ScreenPointToRay({screenPoint.x, screenPoint.y, 0.0f})
                           : Ray({screenPoint.x, screenPoint.y, -100000.0f}, Vector3::forward());
    const Transform& transform = rect.transform();
    const Plane plane(transform.forward(), transform.position());
    float enter = 0.0f;
    // On a miss localPoint keeps the caller's value.
    if (!plane.Raycast(ray, enter)) return false;
    localPoint = Vector2(transform.InverseTransformPoint(ray.GetPoint(enter)));
    return true;
}

bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint, const Camera* camera)
{
    Vector2 local;
    return ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local) && rect.rect().Contains(local);
}

Vector2 WorldToScreenPoint(const Camera* camera, const Vector3& world)
{
    return camera ? Vector2(camera->WorldToScreenPoint(world)) : Vector2(world);
}

Rect ScreenRect(const RectTransform& rect, const Camera* camera)
{
    Vector3 corners[4];
    rect.GetWorldCorners(corners);
    // The result is the upright box around the corners, so a turned rectangle gets a box larger
    // than itself.
    Vector2 low = WorldToScreenPoint(camera, corners[0]), high = low;
    for (const Vector3& corner : corners) {
        const Vector2 screen = WorldToScreenPoint(camera, corner);
        low = Vector2::Min(low, screen);
        high = Vector2::Max(high, screen);
    }
    return Rect::MinMaxRect(low.x, low.y, high.x, high.y);
}

}  // namespace RectTransformUtility
