// platform/ui_layout.h: automatic layout. Each UI pass walks every canvas from the top: an object's fitters set
// its own size from what its content prefers, then its layout group places its children (those active and not
// ignoring layout), then the children are visited. Sizes are in canvas units.
//
// Along a group's axis each child has a minimum, a preferred and a flexible size (from a LayoutElement, else the
// largest its layout components report). Space between the total minimum and the total preferred is shared in
// proportion; space beyond the preferred goes to flexible children (a forced expand counts as flexibility 1).
#pragma once

#include "platform/component.h"
#include "platform/math.h"
#include "platform/ui_text.h"

class RectTransform;

// Overrides what the other components report; values below 0 are unset.
class LayoutElement final : public Component {
public:
    bool ignoreLayout = false;
    float minWidth = -1.0f;
    float minHeight = -1.0f;
    float preferredWidth = -1.0f;
    float preferredHeight = -1.0f;
    float flexibleWidth = -1.0f;
    float flexibleHeight = -1.0f;
};

namespace LayoutUtility {
// axis 0 is horizontal, 1 vertical.
LayoutSizes GetSizes(const RectTransform& rect, int axis);
inline float GetPreferredSize(const RectTransform& rect, int axis) { return GetSizes(rect, axis).preferred; }
inline float GetMinSize(const RectTransform& rect, int axis) { return GetSizes(rect, axis).min; }
inline float GetFlexibleSize(const RectTransform& rect, int axis) { return GetSizes(rect, axis).flexible; }
// Runs the fitters and layout groups of root's subtree now.
void ForceRebuildLayoutImmediate(RectTransform& root);
}  // namespace LayoutUtility

struct RectOffset {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }
};

class LayoutGroup : public Component, public ILayoutElement {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // Places the children inside this object's rectangle.
    virtual void SetLayout() = 0;

protected:
    std::vector<RectTransform*> LayoutChildren() const;
    RectTransform& ownRect() const;
    // 0..1 along an axis: left to right, top to bottom.
    float AlignmentOnAxis(int axis) const;
    static void SetChildAlongAxis(RectTransform& child, int axis, float position, float size);
    static void SetChildPositionAlongAxis(RectTransform& child, int axis, float position);
};

// Horizontal and vertical groups share one algorithm along their axis.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0.0f;
    bool childControlWidth = true;
    bool childControlHeight = true;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;

    void SetLayout() override;
    LayoutSizes LayoutAlong(int axis) const override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : isVertical(vertical) {}

private:
    LayoutSizes ChildSizes(const RectTransform& child, int axis) const;
    void LayoutAxis(int axis);
    bool isVertical;
};

class HorizontalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

class GridLayoutGroup final : public LayoutGroup {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vector2 cellSize{100.0f, 100.0f};
    Vector2 spacing;
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    void SetLayout() override;
    LayoutSizes LayoutAlong(int axis) const override;
    // Columns and rows for count children in this group's width.
    Vector2 GridShape(int count) const;
};

enum class FitMode { Unconstrained, MinSize, PreferredSize };

class ContentSizeFitter final : public Component {
public:
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;
    void Fit();
};

enum class AspectMode { None, WidthControlsHeight, HeightControlsWidth, FitInParent, EnvelopeParent };

class AspectRatioFitter final : public Component {
public:
    AspectMode aspectMode = AspectMode::None;
    float aspectRatio = 1.0f;   // width / height
    void Fit();
};
