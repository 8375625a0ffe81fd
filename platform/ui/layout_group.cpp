/*
 * Sizes and places UI rectangles. LayoutSubtree walks the active objects from the top down and on
 * each runs the safe area, the fitters and the groups before going to the children, so a parent
 * has its size before anything is divided within it. Groups ask their children for sizes through
 * LayoutUtility::GetSizes, which reaches down into nested groups through LayoutAlong, and write
 * the results with SetChildAlongAxis. Axis 0 is horizontal and 1 vertical throughout, and group
 * positions count from the left and top edges.
 */
#include <algorithm>
#include <cmath>

#include "platform/component_cast.h"
#include "platform/game_object.h"
#include "platform/rect_transform.h"
#include "platform/canvas.h"
#include "platform/screen.h"
#include "platform/ui/canvas_layout_record.h"
#include "platform/ui/layout_walk.h"
#include "platform/ui_layout.h"

namespace LayoutUtility {

// First the largest offer of the enabled components, then the object's LayoutElement, whose fields
// replace that result even when smaller. With offers of 100 and 140, a preferredWidth of 60 gives
// 60, or 80 if the minimum is 80.
LayoutSizes GetSizes(const RectTransform& rect, int axis)
{
    LayoutSizes sizes;
    for (const auto& component : rect.gameObject().GetAllComponents()) {
        const auto* element = dynamic_cast<const ILayoutElement*>(component.get());
        if (!element || !component->isActiveAndEnabled()) continue;
        const LayoutSizes offered = element->LayoutAlong(axis);
        sizes.min = std::max(sizes.min, offered.min);
        sizes.preferred = std::max(sizes.preferred, offered.preferred);
        sizes.flexible = std::max(sizes.flexible, offered.flexible);
    }
    if (const LayoutElement* own = rect.GetComponent<LayoutElement>(); own && own->isActiveAndEnabled()) {
        const float min = axis == 0 ? own->minWidth : own->minHeight;
        const float preferred = axis == 0 ? own->preferredWidth : own->preferredHeight;
        const float flexible = axis == 0 ? own->flexibleWidth : own->flexibleHeight;
        // Negative means not set. Zero counts as set and so wipes out what the other components
        // offered.
        if (min >= 0.0f) sizes.min = min;
        if (preferred >= 0.0f) sizes.preferred = preferred;
        if (flexible >= 0.0f) sizes.flexible = flexible;
    }
    // Keeps preferred from falling below min, on which LayoutAxis relies when it moves a child
    // between the two.
    sizes.preferred = std::max(sizes.preferred, sizes.min);
    return sizes;
}

}  // namespace LayoutUtility

// Requires a RectTransform. LayoutSubtree runs groups only on objects where it found one, and
// GetSizes starts from one.
RectTransform& LayoutGroup::ownRect() const
{
    return *GetComponent<RectTransform>();
}

// The children a group arranges, in sibling order, which becomes their order on screen. An
// ignoreLayout flag counts only while its LayoutElement is active and enabled.
std::vector<RectTransform*> LayoutGroup::LayoutChildren() const
{
    std::vector<RectTransform*> children;
    const Transform& own = transform();
    for (int i = 0; i < own.childCount(); ++i) {
        GameObject& child = own.GetChild(i)->gameObject();
        if (!child.activeInHierarchy()) continue;
        RectTransform* rect = child.GetComponent<RectTransform>();
        const LayoutElement* element = child.GetComponent<LayoutElement>();
        if (!rect || (element && element->isActiveAndEnabled() && element->ignoreLayout)) continue;
        children.push_back(rect);
    }
    return children;
}

// Reads the alignment as a cell of a three by three grid, counted row by row from the top left:
// index 5 gives column 2, hence 1.0 horizontally, and row 1, hence 0.5 vertically. The enum has to
// keep that order.
float LayoutGroup::AlignmentOnAxis(int axis) const
{
    const int index = static_cast<int>(childAlignment);
    return axis == 0 ? static_cast<float>(index % 3) * 0.5f : static_cast<float>(index / 3) * 0.5f;
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float position, float size)
{
    Vector2 min = child.anchorMin(), max = child.anchorMax();
    // Both anchors go to one point, the left edge or the top edge of the parent. Only then is the
    // size delta the size itself and the anchored position a distance from that edge. The other
    // axis keeps its values.
    min[axis] = max[axis] = axis == 0 ? 0.0f : 1.0f;
    child.SetAnchors(min, max);
    Vector2 sizeDelta = child.sizeDelta();
    sizeDelta[axis] = size;
    child.SetSizeDelta(sizeDelta);
    Vector2 anchored = child.anchoredPosition();
    const Vector2 pivot = child.pivot();
    // The anchored position is that of the pivot, and y points up while position counts down. With
    // position 10, size 40 and pivot 0.5, x becomes 30 and y becomes -30.
    anchored[axis] = axis == 0 ? position + size * pivot.x : -position - size * (1.0f - pivot.y);
    child.SetAnchoredPosition(anchored);
}

void LayoutGroup::SetChildPositionAlongAxis(RectTransform& child, int axis, float position)
{
    // The size is read before the anchors move, so a child that was stretched keeps the size it
    // has now.
    SetChildAlongAxis(child, axis, position, child.rect().size()[axis]);
}

// A child whose size the group doesn't control offers its present size as both min and preferred.
// Force-expand still gives it a share of the spare room, which widens its slot but not the child.
LayoutSizes HorizontalOrVerticalLayoutGroup::ChildSizes(const RectTransform& child, int axis) const
{
    const bool controls = axis == 0 ? childControlWidth : childControlHeight;
    const bool expands = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    LayoutSizes sizes;
    if (controls) {
        sizes = LayoutUtility::GetSizes(child, axis);
    } else {
        sizes.min = sizes.preferred = child.rect().size()[axis];
    }
    // Raises the weight to at least 1, so a child asking for more keeps its larger share.
    if (expands) sizes.flexible = std::max(sizes.flexible, 1.0f);
    return sizes;
}

LayoutSizes HorizontalOrVerticalLayoutGroup::LayoutAlong(int axis) const
{
    // True for the axis the children are lined up on, where sizes add up. On the other axis the
    // largest child decides.
    const bool alongMain = (axis == 1) == isVertical;
    const float edges = axis == 0 ? padding.horizontal() : padding.vertical();
    LayoutSizes total;
    const std::vector<RectTransform*> children = LayoutChildren();
    for (const RectTransform* child : children) {
        const LayoutSizes sizes = ChildSizes(*child, axis);
        if (alongMain) {
            total.min += sizes.min;
            total.preferred += sizes.preferred;
            total.flexible += sizes.flexible;
        } else {
            total.min = std::max(total.min, sizes.min);
            total.preferred = std::max(total.preferred, sizes.preferred);
            total.flexible = std::max(total.flexible, sizes.flexible);
        }
    }
    // There is one gap fewer than there are children. Three children of 50 with spacing 10 and
    // padding 5 on both sides come to 150 + 20 + 10 = 180; a group without children asks for its
    // padding alone.
    const float gaps = alongMain && children.size() > 1 ? spacing * static_cast<float>(children.size() - 1) : 0.0f;
    return {total.min + edges + gaps, total.preferred + edges + gaps, total.flexible};
}

// Widths are written before heights are asked for, so a child whose height depends on its width
// answers for the new width.
void HorizontalOrVerticalLayoutGroup::SetLayout()
{
    LayoutAxis(0);
    LayoutAxis(1);
}

void HorizontalOrVerticalLayoutGroup::LayoutAxis(int axis)
{
    const std::vector<RectTransform*> children = LayoutChildren();
    if (children.empty()) return;
    const bool controls = axis == 0 ? childControlWidth : childControlHeight;
    const float size = ownRect().rect().size()[axis];
    const float start = axis == 0 ? padding.left : padding.top;
    const float inner = size - (axis == 0 ? padding.horizontal() : padding.vertical());
    const float alignment = AlignmentOnAxis(axis);

    if ((axis == 1) != isVertical) {   // across: each child on its own
        for (RectTransform* child : children) {
            const LayoutSizes sizes = ChildSizes(*child, axis);
            const float space = std::clamp(inner, sizes.min, sizes.flexible > 0.0f ? inner : sizes.preferred);
            const float offset = start + (inner - space) * alignment;
            if (controls) {
                SetChildAlongAxis(*child, axis, offset, space);
            } else {
                // The child keeps its size and is aligned inside its slot: a slot of 100 and a
                // child of 60 at alignment 0.5 move it by 20.
                SetChildPositionAlongAxis(*child, axis, offset + (space - child->rect().size()[axis]) * alignment);
            }
        }
        return;
    }

    // These totals include the padding, which is taken off again to compare them with the inner
    // size. The gaps stay in both totals, so they cancel out in the differences.
    const LayoutSizes total = LayoutAlong(axis);
    const float edges = size - inner;
    const float totalMin = total.min - edges, totalPreferred = total.preferred - edges;
    // Where the inner size lies between all at minimum (0) and all at preferred (1): 150 between
    // 100 and 200 gives 0.5. Below the minimum it stays 0 and the children run over the edge.
    // Equal totals would divide by zero.
    const float shrink = totalPreferred != totalMin ? Mathf::Clamp01((inner - totalMin) / (totalPreferred - totalMin)) : 1.0f;
    // Spare room per unit of flexible size: inner 300, preferred 200 and a flexible total of 4
    // give 25, so a child with flexible 2 grows by 50.
    const float flexShare = inner > totalPreferred && total.flexible > 0.0f ? (inner - totalPreferred) / total.flexible : 0.0f;
    float position = start;
    // Alignment matters only when no child takes up the spare room; otherwise the row fills the
    // inner size.
    if (total.flexible <= 0.0f && totalPreferred < inner) position += (inner - totalPreferred) * alignment;
    for (RectTransform* child : children) {
        const LayoutSizes sizes = ChildSizes(*child, axis);
        const float childSize = Mathf::LerpUnclamped(sizes.min, sizes.preferred, shrink) + sizes.flexible * flexShare;
        if (controls) {
            SetChildAlongAxis(*child, axis, position, childSize);
        } else {
            SetChildPositionAlongAxis(*child, axis, position + (childSize - child->rect().size()[axis]) * alignment);
        }
        // Moves on by the slot, not by the child's actual size, so an uncontrolled child does not
        // shift the ones after it.
        position += childSize + spacing;
    }
}

// Returns columns in x and rows in y, so that LayoutAlong can index by axis. No children gives
// zero for both, which SetLayout takes as nothing to do.
Vector2 GridLayoutGroup::GridShape(int count) const
{
    if (count <= 0) return {};
    int columns = 1;
    int rows = 1;
    if (constraint == Constraint::FixedColumnCount) {
        columns = std::max(1, constraintCount);
        // Rounds up: 7 children in 3 columns need (7 + 2) / 3 = 3 rows.
        rows = (count + columns - 1) / columns;
    } else if (constraint == Constraint::FixedRowCount) {
        rows = std::max(1, constraintCount);
        columns = (count + rows - 1) / rows;
    } else {
        const float width = ownRect().rect().width - padding.horizontal();
        const float step = cellSize.x + spacing.x;
        // The last cell has no gap after it, so one spacing is added to the width before dividing:
        // 320 with cells of 100 and spacing 10 gives 330 / 110 = 3 columns. The small addition
        // keeps rounding errors from losing a column that just fits. At least one column is kept,
        // however narrow the rectangle.
        columns = step > 0.0f ? std::max(1, static_cast<int>(std::floor((width + spacing.x + 0.001f) / step))) : 1;
        // Empty columns would count towards the required width and pull the alignment off.
        columns = std::min(columns, count);
        rows = (count + columns - 1) / columns;
    }
    return {static_cast<float>(columns), static_cast<float>(rows)};
}

// Min and preferred are equal because cells have a fixed size. When the column count is free, it
// follows from the current width of the rectangle, and so do both answers.
LayoutSizes GridLayoutGroup::LayoutAlong(int axis) const
{
    const int count = static_cast<int>(LayoutChildren().size());
    const Vector2 shape = GridShape(count);
    const float cells = shape[axis];
    const float edges = axis == 0 ? padding.horizontal() : padding.vertical();
    const float size = cells > 0.0f ? cells * cellSize[axis] + (cells - 1.0f) * spacing[axis] + edges : edges;
    return {size, size, -1.0f};
}

void GridLayoutGroup::SetLayout()
{
    const std::vector<RectTransform*> children = LayoutChildren();
    const Vector2 shape = GridShape(static_cast<int>(children.size()));
    const int columns = static_cast<int>(shape.x), rows = static_cast<int>(shape.y);
    if (columns == 0) return;
    const Rect area = ownRect().rect();
    const Vector2 required{columns * cellSize.x + (columns - 1) * spacing.x, rows * cellSize.y + (rows - 1) * spacing.y};
    // Aligns the block of cells as a whole within the padding. AlignmentOnAxis gives 0 for left
    // and top, so the offset is the share of spare room put before the block.
    const Vector2 start{padding.left + (area.width - padding.horizontal() - required.x) * AlignmentOnAxis(0),
                        padding.top + (area.height - padding.vertical() - required.y) * AlignmentOnAxis(1)};
    const bool fromRight = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
    const bool fromBottom = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;
    for (int i = 0; i < static_cast<int>(children.size()); ++i) {
        // Along rows, child 4 of a grid with 3 columns lands in column 1, row 1. Along columns
        // with 2 rows, child 3 lands in column 1, row 1.
        int column = startAxis == Axis::Horizontal ? i % columns : i / rows;
        int row = startAxis == Axis::Horizontal ? i / columns : i % rows;
        // Another start corner only mirrors the indices; positions still count from the top left.
        // An incomplete last row started from the right therefore leaves its gap on the left.
        if (fromRight) column = columns - 1 - column;
        if (fromBottom) row = rows - 1 - row;
        SetChildAlongAxis(*children[static_cast<std::size_t>(i)], 0, start.x + column * (cellSize.x + spacing.x), cellSize.x);
        SetChildAlongAxis(*children[static_cast<std::size_t>(i)], 1, start.y + row * (cellSize.y + spacing.y), cellSize.y);
    }
}

// Width is set before the sizes for the height are asked for, as in the groups. The cast below
// needs RectAxis to number its axes 0 and 1 like the loop.
void ContentSizeFitter::Fit()
{
    RectTransform* rect = GetComponent<RectTransform>();
    if (!rect) return;
    for (int axis = 0; axis < 2; ++axis) {
        const FitMode mode = axis == 0 ? horizontalFit : verticalFit;
        if (mode == FitMode::Unconstrained) continue;
        const LayoutSizes sizes = LayoutUtility::GetSizes(*rect, axis);
        rect->SetSizeWithCurrentAnchors(static_cast<RectAxis>(axis), mode == FitMode::MinSize ? sizes.min : sizes.preferred);
    }
}

void AspectRatioFitter::Fit()
{
    RectTransform* rect = GetComponent<RectTransform>();
    // The ratio is width over height and serves as a divisor, so zero or less leaves the rectangle
    // alone.
    if (!rect || aspectRatio <= 0.0f) return;
    const Rect area = rect->rect();
    switch (aspectMode) {
        case AspectMode::None: return;
        case AspectMode::WidthControlsHeight:
            rect->SetSizeWithCurrentAnchors(RectAxis::Vertical, area.width / aspectRatio);
            return;
        case AspectMode::HeightControlsWidth:
            rect->SetSizeWithCurrentAnchors(RectAxis::Horizontal, area.height * aspectRatio);
            return;
        case AspectMode::FitInParent:
        case AspectMode::EnvelopeParent: {
            const RectTransform* parent = rect->parentRect();
            if (!parent) return;
            const Vector2 parentSize = parent->rect().size();
            Vector2 size{parentSize.x, parentSize.x / aspectRatio};
            const bool tooTall = size.y > parentSize.y;
            // Starts from the parent's full width and switches to its full height when that breaks
            // the mode. In a 400 by 100 parent, ratio 2 gives 400 by 200, which is too tall:
            // fitting takes 200 by 100, enveloping keeps 400 by 200.
            if ((aspectMode == AspectMode::FitInParent) == tooTall) size = {parentSize.y * aspectRatio, parentSize.y};
            // With the anchors on the parent's corners the size delta is the difference from the
            // parent's size, here 200 - 400 = -200 across for the fitted case.
            rect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
            rect->SetAnchoredPosition(Vector2::zero());
            rect->SetSizeDelta(size - parentSize);
            return;
        }
    }
}

namespace {

// What of an object the layout walk works with, found in one pass over its components: most objects hold a rect
// transform and no layout component at all.
struct LayoutSubtreeParts {
    const RectTransform* rect = nullptr;
    bool safeArea = false;
    bool sizeFitter = false;
    bool aspectFitter = false;
    bool group = false;
};

// The flags say that a component is present, not that it is enabled; the walk tests that just
// before using it. Settings are recorded for disabled components too. Without a record this only
// looks.
LayoutSubtreeParts LayoutSubtreePartsOf(const GameObject& object, CanvasLayoutRecord* record)
{
    LayoutSubtreeParts parts;
    for (const auto& component : object.GetAllComponents()) {
        Component& each = *component;
        if (!parts.rect) parts.rect = ComponentCast::To<RectTransform>(each);
        const bool sizeFitter = ComponentCast::IsExactly<ContentSizeFitter>(each);
        const bool aspectFitter = ComponentCast::IsExactly<AspectRatioFitter>(each);
        const bool group = ComponentCast::To<LayoutGroup>(each) != nullptr;
        parts.safeArea = parts.safeArea || ComponentCast::IsExactly<SafeAreaRoot>(each);
        parts.sizeFitter = parts.sizeFitter || sizeFitter;
        parts.aspectFitter = parts.aspectFitter || aspectFitter;
        parts.group = parts.group || group;
        // The settings the walk reads: its fitters' and groups', and those of the layout elements its groups ask.
        if (record && (sizeFitter || aspectFitter || group || ComponentCast::IsExactly<LayoutElement>(each))) {
            record->Keep(each);
        }
    }
    return parts;
}

}  // namespace

namespace ui {

// Nothing the walk calls adds or removes components, so the parts found on entry stay those of the object.
void LayoutSubtree(GameObject& object, const Screen* screen, CanvasLayoutRecord* record)
{
    // An inactive object ends the walk here for everything below it.
    if (!object.activeInHierarchy()) return;
    const LayoutSubtreeParts parts = LayoutSubtreePartsOf(object, record);
    if (screen && parts.safeArea) {
        if (SafeAreaRoot* safe = object.GetComponent<SafeAreaRoot>(); safe->isActiveAndEnabled()) {
            safe->Apply(screen->safeArea(), {static_cast<float>(screen->width()), static_cast<float>(screen->height())});
        }
    }
    // The fitters come before the groups because a group divides the size its rectangle has at
    // that moment. The aspect fitter follows the size fitter, so it starts from the fitted size
    // and has the last word on the side it controls.
    if (parts.sizeFitter) {
        for (ContentSizeFitter* fitter : object.GetComponents<ContentSizeFitter>()) {
            if (fitter->isActiveAndEnabled()) fitter->Fit();
        }
    }
    if (parts.aspectFitter) {
        for (AspectRatioFitter* fitter : object.GetComponents<AspectRatioFitter>()) {
            if (fitter->isActiveAndEnabled()) fitter->Fit();
        }
    }
    if (parts.group) {
        for (LayoutGroup* group : object.GetComponents<LayoutGroup>()) {
            if (group->isActiveAndEnabled() && parts.rect) group->SetLayout();
        }
    }
    // Comes after every change this step makes to the object's own rectangle and before its
    // children are visited.
    if (parts.rect) parts.rect->SyncPosition();
    const Transform& transform = object.transform();
    // Children come last, when this object's groups have placed them. A fitter on a child runs
    // after its parent's group and so can override the size given there; the group is not run
    // again for it.
    for (int i = 0; i < transform.childCount(); ++i) {
        LayoutSubtree(transform.GetChild(i)->gameObject(), screen, record);
    }
}

}  // namespace ui

// Lays out root and what is below it at once, leaving its ancestors and siblings as they are. No
// screen is passed, so safe-area roots are not applied anew.
void LayoutUtility::ForceRebuildLayoutImmediate(RectTransform& root)
{
    ui::LayoutSubtree(root.gameObject(), nullptr);
}
