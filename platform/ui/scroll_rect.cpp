/*
 * Moves a content rectangle behind a view by dragging, wheel and coasting, and measures both in
 * the view's local space. The input handlers place the content at once, while LateUpdate adds
 * spring and inertia, derives the speed from a drag and reports movement. CalculateOffset is the
 * shared rule for the edges: it returns the shift that would bring content back over the view, and
 * each movement type applies it differently. previousPosition links one LateUpdate to the next, so
 * it is renewed after the speed has been measured.
 */
#include <cmath>

#include "platform/game_object.h"
#include "platform/ui_toolkit.h"

namespace {

// How far content pulled past its edge moves: less and less the further it is pulled.
float RubberDelta(float overStretching, float viewSize)
{
    if (viewSize <= 0.0f) return 0.0f;
    // The result approaches viewSize without reaching it: with a view of 100, a pull of 100 past
    // the edge shows as about 35.5.
    return (1.0f - 1.0f / (Mathf::Abs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize * Mathf::Sign(overStretching);
}

}  // namespace

// Without a viewport the object's own RectTransform serves as the view, so in that case it must
// have one.
RectTransform& ScrollRect::viewRect() const
{
    if (RectTransform* view = viewport.get()) return *view;
    return *GetComponent<RectTransform>();
}

Bounds ScrollRect::ViewBounds() const
{
    const Rect area = viewRect().rect();
    return Bounds(Vector3(area.center().x, area.center().y, 0.0f), Vector3(area.width, area.height, 0.0f));
}

Bounds ScrollRect::ContentBounds() const
{
    const RectTransform* rect = content.get();
    if (!rect) return {};
    Vector3 corners[4];
    rect->GetWorldCorners(corners);
    const Transform& view = viewRect().transform();
    // The box starts at a real corner rather than at zero, which would pull the view's origin into
    // the bounds.
    Bounds box(view.InverseTransformPoint(corners[0]), Vector3::zero());
    for (const Vector3& corner : corners) box.Encapsulate(view.InverseTransformPoint(corner));
    // Content smaller than the view behaves as if it were as large, growing around its pivot.
    const Bounds viewBox = ViewBounds();
    const Vector2 pivot = rect->pivot();
    Vector3 size = box.size();
    Vector3 centre = box.center;
    for (int axis = 0; axis < 2; ++axis) {
        const float missing = viewBox.size()[axis] - size[axis];
        if (missing <= 0.0f) continue;
        // With 40 missing and a pivot of 1, the centre moves by -20 while the half size grows by
        // 20, so the upper edge stays where it was.
        centre[axis] -= missing * (pivot[axis] - 0.5f);
        size[axis] = viewBox.size()[axis];
    }
    return Bounds(centre, size);
}

// Returns what to add to the position after a move by delta. If the view starts at 0 and the
// content would start at 10, the offset is -10. ContentBounds is at least as large as the view, so
// one correction per axis is enough, and the 0.001 margin ignores rounding.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const
{
    Vector2 offset;
    if (movementType == MovementType::Unrestricted || !content) return offset;
    const Bounds view = ViewBounds();
    const Bounds box = ContentBounds();
    if (horizontal) {
        const float minOffset = view.min().x - (box.min().x + delta.x);
        const float maxOffset = view.max().x - (box.max().x + delta.x);
        if (minOffset < -0.001f) offset.x = minOffset;
        else if (maxOffset > 0.001f) offset.x = maxOffset;
    }
    if (vertical) {
        const float minOffset = view.min().y - (box.min().y + delta.y);
        const float maxOffset = view.max().y - (box.max().y + delta.y);
        if (maxOffset > 0.001f) offset.y = maxOffset;
        else if (minOffset < -0.001f) offset.y = minOffset;
    }
    return offset;
}

Vector2 ScrollRect::ContentPosition() const
{
    return content ? content->anchoredPosition() : Vector2{};
}

void ScrollRect::SetContentPosition(Vector2 position)
{
    RectTransform* rect = content.get();
    if (!rect) return;
    const Vector2 now = rect->anchoredPosition();
    // An axis that is switched off keeps its present value, whatever the caller worked out for it.
    if (!horizontal) position.x = now.x;
    if (!vertical) position.y = now.y;
    if (position != now) rect->SetAnchoredPosition(position);
}

Vector2 ScrollRect::normalizedPosition() const
{
    const Bounds view = ViewBounds();
    const Bounds box = ContentBounds();
    Vector2 result;
    for (int axis = 0; axis < 2; ++axis) {
        const float hidden = box.size()[axis] - view.size()[axis];
        if (hidden <= 0.0f) {
            // With nothing hidden there is no range to divide by, so the answer is one of the two
            // ends.
            result[axis] = view.min()[axis] > box.min()[axis] ? 1.0f : 0.0f;
            continue;
        }
        result[axis] = (view.min()[axis] - box.min()[axis]) / hidden;
    }
    return result;
}

void ScrollRect::SetNormalizedPosition(Vector2 value)
{
    const Bounds view = ViewBounds();
    const Bounds box = ContentBounds();
    Vector2 position = ContentPosition();
    for (int axis = 0; axis < 2; ++axis) {
        const float hidden = box.size()[axis] - view.size()[axis];
        // Inverts normalizedPosition: with a view from 0 to 100 and content 300 wide, 0.25 of the
        // hidden 200 puts the content's low edge at -50.
        const float wantedMin = view.min()[axis] - value[axis] * hidden;
        position[axis] += wantedMin - box.min()[axis];
    }
    SetContentPosition(position);
    speed = {};
}

bool ScrollRect::LocalPointer(const PointerEventData& eventData, Vector2& local) const
{
    return RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), eventData.position,
                                                                    eventData.pressEventCamera, local);
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData)
{
    if (eventData.button != PointerButton::Left || !isActiveAndEnabled() || !content) return;
    // If the pointer cannot be mapped, isDragging stays false and the OnDrag calls that follow do
    // nothing.
    if (!LocalPointer(eventData, pointerStart)) return;
    contentStart = ContentPosition();
    speed = {};
    isDragging = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData)
{
    Vector2 local;
    if (!isDragging || !LocalPointer(eventData, local)) return;
    // Measured from the start of the drag rather than the last event, so the resistance at an edge
    // depends on the whole pull and does not build up.
    Vector2 position = contentStart + (local - pointerStart);
    const Vector2 offset = CalculateOffset(position - ContentPosition());
    position += offset;
    if (movementType == MovementType::Elastic) {
        const Bounds view = ViewBounds();
        // position now sits exactly at the edge; subtracting the reduced pull lets it go past
        // again in the direction of the drag.
        if (offset.x != 0.0f) position.x -= RubberDelta(offset.x, view.size().x);
        if (offset.y != 0.0f) position.y -= RubberDelta(offset.y, view.size().y);
    }
    SetContentPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& eventData)
{
    if (eventData.button == PointerButton::Left) isDragging = false;
}

void ScrollRect::OnScroll(PointerEventData& eventData)
{
    if (!isActiveAndEnabled() || !content) return;
    Vector2 delta = eventData.scrollDelta;
    delta.y = -delta.y;   // a notch up shows what is above
    if (vertical && !horizontal && Mathf::Abs(delta.x) > Mathf::Abs(delta.y)) delta.y = delta.x;
    if (horizontal && !vertical && Mathf::Abs(delta.y) > Mathf::Abs(delta.x)) delta.x = delta.y;
    Vector2 position = ContentPosition() + delta * scrollSensitivity;
    // Elastic content may overshoot here, and LateUpdate then springs it back.
    if (movementType == MovementType::Clamped) position += CalculateOffset(position - ContentPosition());
    SetContentPosition(position);
}

void ScrollRect::LateUpdate()
{
    if (!content) return;
    const float step = engine().time().unscaledDeltaTime();
    // The drag speed below divides by step.
    if (step <= 0.0f) return;
    const Vector2 offset = CalculateOffset(Vector2::zero());
    if (!isDragging && (offset != Vector2::zero() || speed != Vector2::zero())) {
        Vector2 position = ContentPosition();
        for (int axis = 0; axis < 2; ++axis) {
            if (movementType == MovementType::Elastic && offset[axis] != 0.0f) {
                float velocity = speed[axis];
                position[axis] = Mathf::SmoothDamp(position[axis], position[axis] + offset[axis], velocity,
                                                   elasticity, step);
                // Small speeds are cut to zero so that the movement comes to rest.
                speed[axis] = Mathf::Abs(velocity) < 1.0f ? 0.0f : velocity;
            } else if (inertia) {
                // Raising the rate to the elapsed time makes the decay independent of frame rate:
                // the rate is the share of speed left after one second.
                speed[axis] *= std::pow(decelerationRate, step);
                if (Mathf::Abs(speed[axis]) < 1.0f) speed[axis] = 0.0f;
                position[axis] += speed[axis] * step;
            } else {
                speed[axis] = 0.0f;
            }
        }
        if (movementType == MovementType::Clamped) position += CalculateOffset(position - ContentPosition());
        SetContentPosition(position);
    }
    if (isDragging && inertia) {
        const Vector2 moved = (ContentPosition() - previousPosition) / step;
        // Blending evens out jerky pointer movement; at a step of 0.02 the new measurement weighs
        // 0.2.
        speed = Vector2::Lerp(speed, moved, step * 10.0f);
    }
    // Movement from any source is noticed here, so listeners hear of it at most once per
    // LateUpdate.
    if (ContentPosition() != previousPosition) {
        previousPosition = ContentPosition();
        onValueChanged.Raise(normalizedPosition());
    }
}
