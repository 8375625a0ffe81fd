/*
 * Keeps a value within a range and shows it through the anchors of a fill and a handle. Pointer
 * input is turned into a fraction of the track and passed to SetNormalizedValue, while Set clamps,
 * redraws and notifies when the value really changes. Direction is reduced to an axis and a
 * reversal, applied both when drawing and when reading the pointer, so the two must stay in step.
 */
#include <cmath>

#include "platform/game_object.h"
#include "platform/ui_toolkit.h"

namespace {

bool Reversed(SliderDirection direction)
{
    return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
}

int AxisOf(SliderDirection direction)
{
    return direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft ? 0 : 1;
}

}  // namespace

void Slider::SetRange(float min, float max)
{
    low = min;
    high = max;
    Set(current, true);
    // Set returns early when the value is unchanged, yet its place within the new range may
    // differ.
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool value)
{
    whole = value;
    Set(current, true);
}

float Slider::Clamped(float value) const
{
    // The bounds are sorted, so a range given with low above high still clamps.
    value = Mathf::Clamp(value, std::min(low, high), std::max(low, high));
    return whole ? Mathf::Round(value) : value;
}

float Slider::normalizedValue() const
{
    return Mathf::Approximately(low, high) ? 0.0f : Mathf::InverseLerp(low, high, current);
}

void Slider::Set(float value, bool sendCallback)
{
    const float next = Clamped(value);
    if (next == current) return;
    current = next;
    UpdateVisuals();
    if (sendCallback) onValueChanged.Raise(current);
}

void Slider::UpdateVisuals()
{
    const int axis = AxisOf(direction);
    const float at = Reversed(direction) ? 1.0f - normalizedValue() : normalizedValue();
    if (RectTransform* fill = fillRect.get()) {
        Vector2 min = fill->anchorMin(), max = fill->anchorMax();
        // Right to left at 0.3 gives at = 0.7, and the fill covers 0.7 to 1.
        min[axis] = Reversed(direction) ? at : 0.0f;
        max[axis] = Reversed(direction) ? 1.0f : at;
        fill->SetAnchors(min, max);
    }
    if (RectTransform* handle = handleRect.get()) {
        Vector2 min = handle->anchorMin(), max = handle->anchorMax();
        min[axis] = max[axis] = at;
        handle->SetAnchors(min, max);
    }
}

void Slider::UpdateFromPointer(const PointerEventData& eventData)
{
    const RectTransform* area = GetComponent<RectTransform>();
    // The anchors are fractions of the parent, so the pointer is measured in that same rectangle.
    if (handleRect && handleRect->parentRect()) area = handleRect->parentRect();
    else if (fillRect && fillRect->parentRect()) area = fillRect->parentRect();
    if (!area) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*area, eventData.position, eventData.pressEventCamera,
                                                                   local)) {
        return;
    }
    const int axis = AxisOf(direction);
    const Rect box = area->rect();
    // A track without length would mean dividing by zero.
    if (box.size()[axis] <= 0.0f) return;
    float at = Mathf::Clamp01((local[axis] - box.min()[axis]) / box.size()[axis]);
    if (Reversed(direction)) at = 1.0f - at;
    SetNormalizedValue(at);
}

void Slider::OnPointerDown(PointerEventData& eventData)
{
    Selectable::OnPointerDown(eventData);
    if (eventData.button == PointerButton::Left && isActiveAndEnabled() && IsInteractable()) UpdateFromPointer(eventData);
}

void Slider::OnDrag(PointerEventData& eventData)
{
    if (eventData.button == PointerButton::Left && isActiveAndEnabled() && IsInteractable()) UpdateFromPointer(eventData);
}
