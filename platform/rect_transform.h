// platform/rect_transform.h: the rectangle of a UI object inside its parent's rectangle.
//
// Anchors are normalised points of the parent's rectangle; the pivot is a normalised point of this one. The
// anchored position is the pivot's offset from the anchor reference point (the anchors blended by the pivot);
// the size delta is the size beyond the anchors' span. A rect is in the object's own space, relative to its
// pivot. The object's transform carries the result: its local position is kept at anchor reference + anchored
// position whenever the parent's rectangle or the anchors change, and a local position written from outside (a
// tween, a re-parent keeping the world pose) is taken over as the new anchored position.
#pragma once

#include "platform/component.h"
#include "platform/math.h"

class Camera;

enum class RectAxis { Horizontal = 0, Vertical = 1 };
enum class RectEdge { Left, Right, Top, Bottom };

class RectTransform final : public Component {
public:
    RectTransform();

    Vector2 anchorMin() const { return minAnchor; }
    void SetAnchorMin(Vector2 value);
    Vector2 anchorMax() const { return maxAnchor; }
    void SetAnchorMax(Vector2 value);
    void SetAnchors(Vector2 min, Vector2 max);
    Vector2 pivot() const { return pivotPoint; }
    void SetPivot(Vector2 value);
    Vector2 sizeDelta() const { return delta; }
    void SetSizeDelta(Vector2 value);
    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 value);
    Vector3 anchoredPosition3D() const;
    void SetAnchoredPosition3D(const Vector3& value);
    // Lower-left and upper-right corners relative to the anchors.
    Vector2 offsetMin() const;
    void SetOffsetMin(Vector2 value);
    Vector2 offsetMax() const;
    void SetOffsetMax(Vector2 value);

    // In the object's space, relative to its pivot. Kept until a rect transform anywhere changes its anchors,
    // pivot or size, a component comes or goes or an object changes parent.
    Rect rect() const;
    // Bottom left, top left, top right, bottom right.
    void GetLocalCorners(Vector3 corners[4]) const;
    // In world space; for an overlay canvas, world space is screen pixels.
    void GetWorldCorners(Vector3 corners[4]) const;
    void SetSizeWithCurrentAnchors(RectAxis axis, float size);
    // Anchors to one parent edge, inset from it, with the given size along that axis.
    void SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size);

    // The parent's rect transform; null at the top of a UI tree. Kept until a component comes or goes or an
    // object changes parent.
    RectTransform* parentRect() const;
    // Brings the transform's local position in line with the anchors (the UI system does it every frame).
    void SyncPosition() const;

    // Everything of this component the layout writes, for checks that two ways of laying out agree bit for bit.
    struct LayoutFields {
        Vector2 minAnchor, maxAnchor, pivot, delta, anchored, lastWritten;
    };
    LayoutFields layoutFields() const { return {minAnchor, maxAnchor, pivotPoint, delta, anchored, lastWritten}; }

private:
    struct Shape {
        Vector2 minAnchor, maxAnchor, pivot, delta, anchored;
    };

    Vector2 AnchorReference() const;
    Shape shape() const { return {minAnchor, maxAnchor, pivotPoint, delta, anchored}; }
    // When the fields differ from before, bit for bit: counts a layout change, and forgets every kept rect if
    // one a rect is worked out from (all but the anchored position) changed.
    void NoteShapeSince(const Shape& before) const;

    Vector2 minAnchor{0.5f, 0.5f};
    Vector2 maxAnchor{0.5f, 0.5f};
    Vector2 pivotPoint{0.5f, 0.5f};
    Vector2 delta{100.0f, 100.0f};
    mutable Vector2 anchored;
    mutable Vector2 lastWritten{Mathf::Infinity, Mathf::Infinity};   // local x, y this component last wrote
    mutable RectTransform* parentFound = nullptr;
    mutable std::uint64_t parentComponentEpoch = 0;
    mutable std::uint64_t parentHierarchyEpoch = 0;
    mutable bool parentKnown = false;
    mutable Rect keptRect;
    mutable std::uint64_t keptShapeEpoch = 0;
    mutable std::uint64_t keptComponentEpoch = 0;
    mutable std::uint64_t keptHierarchyEpoch = 0;
    mutable bool rectKept = false;
};

namespace RectTransformUtility {
// The screen point on the plane of rect, in rect's local space. camera is the canvas's event camera, null for an
// overlay canvas. False when the plane is edge-on or behind the camera.
bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint, const Camera* camera,
                                        Vector2& localPoint);
bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint, const Camera* camera);
// A world point in screen pixels (through the camera, or as is for an overlay canvas).
Vector2 WorldToScreenPoint(const Camera* camera, const Vector3& world);
// The axis-aligned screen rectangle around rect's corners.
Rect ScreenRect(const RectTransform& rect, const Camera* camera);
}  // namespace RectTransformUtility
