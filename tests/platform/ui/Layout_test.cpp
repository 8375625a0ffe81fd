/*
 * Checks the layout groups and size fitters by the rectangles they give their children. Tests
 * build a container with children, let a frame or a forced rebuild run the layout, and compare
 * places measured from the container's upper left corner. The table-driven tests build a separate
 * UiFixture per case, while the others use the canvas of the Layouts fixture. The child sizes set
 * at creation are placeholders for the layout to replace.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"

namespace {

// Corner 0 is the lower left and corner 2 the upper right, which is enough for a rectangle that
// isn't rotated.
Rect WorldRect(const RectTransform& rect)
{
    Vector3 corners[4];
    rect.GetWorldCorners(corners);
    return Rect::MinMaxRect(corners[0].x, corners[0].y, corners[2].x, corners[2].y);
}

// A child's place in its container: left and top offsets, width and height.
struct Placement {
    float left, top, width, height;
};

// World y grows upwards, so the top offset is the container's yMax minus the child's yMax; a child
// below the top edge gets a positive value.
Placement PlaceOf(const RectTransform& child, const RectTransform& container)
{
    const Rect area = WorldRect(container), own = WorldRect(child);
    return {own.xMin() - area.xMin(), area.yMax() - own.yMax(), own.width, own.height};
}

void ExpectPlaced(const RectTransform& child, const RectTransform& container, Placement expected)
{
    SCOPED_TRACE(child.name());
    const Placement actual = PlaceOf(child, container);
    EXPECT_NEAR(actual.left, expected.left, 0.01f);
    EXPECT_NEAR(actual.top, expected.top, 0.01f);
    EXPECT_NEAR(actual.width, expected.width, 0.01f);
    EXPECT_NEAR(actual.height, expected.height, 0.01f);
}

struct Layouts : ::testing::Test, UiFixture {
    GameObject& canvas = MakeCanvas("Canvas");

    // The rect starts at 7 x 7, a size no test here expects, so a child the layout failed to touch
    // can't pass by accident.
    RectTransform& Child(GameObject& parent, const std::string& name, float width, float height)
    {
        RectTransform& rect = MakeRect(name, parent, {}, {7, 7});
        LayoutElement& element = rect.gameObject().AddComponent<LayoutElement>();
        element.preferredWidth = width;
        element.preferredHeight = height;
        return rect;
    }
};

}  // namespace

TEST_F(Layouts, HorizontalGroupSharesWidthByPreferenceAndFlexibility)
{
    struct Case {
        const char* name;
        float containerWidth;
        bool expandWidth;
        TextAnchor alignment;
        // The third child's place isn't checked, but its width and spacing still count in the sums
        // behind these two.
        Placement first, second;
    };
    // At width 400 the children and gaps need 50 + 100 + 50 + 10 = 210 of the 380 inside the
    // padding, leaving 170. Centring puts half of it first, 10 + 85 = 95; the lower right puts all
    // of it first, 180. Expansion gives each child a third. At width 150 only 120 remain for the
    // 200 preferred, so widths shrink to 0.6 of it: 30 and 60.
    const Case cases[] = {
        // padding 10 left and right, 5 top and bottom, spacing 5; preferred widths 50, 100, 50, heights 30
        {"preferred, upper left", 400, false, TextAnchor::UpperLeft, {10, 5, 50, 30}, {65, 5, 100, 30}},
        {"preferred, centred", 400, false, TextAnchor::MiddleCenter, {95, 35, 50, 30}, {150, 35, 100, 30}},
        {"preferred, lower right", 400, false, TextAnchor::LowerRight, {180, 65, 50, 30}, {235, 65, 100, 30}},
        {"extra space shared evenly", 400, true, TextAnchor::UpperLeft,
         {10, 5, 50 + 170 / 3.0f, 30}, {15 + 50 + 170 / 3.0f, 5, 100 + 170 / 3.0f, 30}},
        {"too narrow: shrinks towards the minimum", 150, false, TextAnchor::UpperLeft, {10, 5, 30, 30}, {45, 5, 60, 30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UiFixture scene;
        GameObject& root = scene.MakeCanvas("Canvas");
        RectTransform& container = scene.MakeRect("Row", root, {}, {c.containerWidth, 100});
        HorizontalLayoutGroup& group = container.gameObject().AddComponent<HorizontalLayoutGroup>();
        group.padding = {10, 10, 5, 5};
        group.spacing = 5;
        group.childAlignment = c.alignment;
        group.childForceExpandWidth = c.expandWidth;
        // Without height expansion the children stay 30 high in the 90 available, so the vertical
        // part of the alignment can be seen: top 5, 35 or 65.
        group.childForceExpandHeight = false;
        RectTransform* children[3];
        const float widths[3] = {50, 100, 50};
        for (int i = 0; i < 3; ++i) {
            children[i] = &scene.MakeRect("Child" + std::to_string(i), container.gameObject(), {}, {7, 7});
            LayoutElement& element = children[i]->gameObject().AddComponent<LayoutElement>();
            element.preferredWidth = widths[i];
            element.preferredHeight = 30;
        }
        // The layout is applied during the frame, so the places can't be read before it.
        scene.harness.frames(1);
        ExpectPlaced(*children[0], container, c.first);
        ExpectPlaced(*children[1], container, c.second);
    }
}

TEST_F(Layouts, VerticalGroupStacksDownwardsAndFitsItsContent)
{
    RectTransform& column = MakeRect("Column", canvas, {}, {200, 10});
    VerticalLayoutGroup& group = column.gameObject().AddComponent<VerticalLayoutGroup>();
    group.padding = {0, 0, 5, 5};
    group.spacing = 5;
    group.childForceExpandHeight = false;
    ContentSizeFitter& fitter = column.gameObject().AddComponent<ContentSizeFitter>();
    fitter.verticalFit = FitMode::PreferredSize;
    RectTransform& a = Child(column.gameObject(), "A", 80, 30);
    RectTransform& b = Child(column.gameObject(), "B", 80, 30);
    RectTransform& hidden = Child(column.gameObject(), "Hidden", 80, 30);
    RectTransform& c = Child(column.gameObject(), "C", 80, 30);
    // An inactive child takes up neither its height nor a gap, so C follows B directly at 40 + 30
    // + 5 = 75.
    hidden.gameObject().SetActive(false);
    c.GetComponent<LayoutElement>()->preferredHeight = 40;
    harness.frames(1);

    // The sum is 120, replacing the height of 10 the column was made with.
    EXPECT_NEAR(column.rect().height, 5 + 30 + 5 + 30 + 5 + 40 + 5, 0.01f);
    ExpectPlaced(a, column, {0, 5, 200, 30});   // width: forced to expand across
    ExpectPlaced(b, column, {0, 40, 200, 30});
    ExpectPlaced(c, column, {0, 75, 200, 40});

    group.childControlWidth = false;   // children keep their own width, placed by the alignment
    group.childAlignment = TextAnchor::UpperRight;
    a.SetSizeDelta({60, a.sizeDelta().y});
    // The rebuild applies the changed settings at once, without a frame. The child's right edge
    // meets the column's, so its left offset is 200 - 60 = 140.
    LayoutUtility::ForceRebuildLayoutImmediate(column);
    ExpectPlaced(a, column, {140, 5, 60, 30});
}

TEST_F(Layouts, GridFillsRowsThenColumns)
{
    struct Case {
        const char* name;
        GridLayoutGroup::Constraint constraint;
        GridLayoutGroup::Axis axis;
        GridLayoutGroup::Corner corner;
        Placement fifth;   // the fifth of five children
    };
    // Cells step by 60, so three fit in 200 and the fifth lands in the second row, second column.
    // With two columns it opens a third row at 120, beyond the 110 height, as the container
    // doesn't limit the count. With two rows filled column by column it opens the third column.
    // From the lower right it is second from the right in the upper row of a block 170 wide that
    // still sits at the left.
    const Case cases[] = {
        {"three fit across", GridLayoutGroup::Constraint::Flexible, GridLayoutGroup::Axis::Horizontal,
         GridLayoutGroup::Corner::UpperLeft, {60, 60, 50, 50}},
        {"two columns", GridLayoutGroup::Constraint::FixedColumnCount, GridLayoutGroup::Axis::Horizontal,
         GridLayoutGroup::Corner::UpperLeft, {0, 120, 50, 50}},
        {"columns first", GridLayoutGroup::Constraint::FixedRowCount, GridLayoutGroup::Axis::Vertical,
         GridLayoutGroup::Corner::UpperLeft, {120, 0, 50, 50}},
        {"from the lower right", GridLayoutGroup::Constraint::Flexible, GridLayoutGroup::Axis::Horizontal,
         GridLayoutGroup::Corner::LowerRight, {60, 0, 50, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UiFixture scene;
        GameObject& root = scene.MakeCanvas("Canvas");
        RectTransform& container = scene.MakeRect("Grid", root, {}, {200, 110});
        GridLayoutGroup& grid = container.gameObject().AddComponent<GridLayoutGroup>();
        grid.cellSize = {50, 50};
        grid.spacing = {10, 10};
        grid.constraint = c.constraint;
        // The count applies to the fixed constraints; the flexible cases still fit three across.
        grid.constraintCount = 2;
        grid.startAxis = c.axis;
        grid.startCorner = c.corner;
        RectTransform* last = nullptr;
        // After the loop this is the fifth cell, the one whose place depends on the fill order.
        for (int i = 0; i < 5; ++i) last = &scene.MakeRect("Cell" + std::to_string(i), container.gameObject());
        scene.harness.frames(1);
        ExpectPlaced(*last, container, c.fifth);
    }
}

TEST_F(Layouts, FitterSizesTextToItsPreferredSize)
{
    RectTransform& label = MakeRect("Label", canvas);
    Text& text = label.gameObject().AddComponent<Text>();
    text.SetFontSize(20);
    text.SetText("<b>Hello</b>");
    ContentSizeFitter& fitter = label.gameObject().AddComponent<ContentSizeFitter>();
    fitter.horizontalFit = FitMode::PreferredSize;
    fitter.verticalFit = FitMode::PreferredSize;
    harness.frames(1);
    const FontLibrary* fonts = text.fonts();
    ASSERT_NE(fonts, nullptr);
    // The expected size is measured from the bare word in bold, so tags counted as text would make
    // the label too wide.
    const Vector2 expected = TextMetrics::Measure(fonts, "Hello", 20, true, 1.0f, 0.0f);
    EXPECT_NEAR(label.rect().width, expected.x, 0.01f);
    EXPECT_NEAR(label.rect().height, expected.y, 0.01f);
    // If both styles had the same width, the check above couldn't tell them apart.
    EXPECT_GT(expected.x, TextMetrics::Measure(fonts, "Hello", 20, false, 1.0f, 0.0f).x);   // the bold run is measured bold

    AspectRatioFitter& aspect = MakeRect("Photo", canvas, {}, {300, 10}).gameObject().AddComponent<AspectRatioFitter>();
    aspect.aspectMode = AspectMode::WidthControlsHeight;
    aspect.aspectRatio = 1.5f;
    harness.frames(1);
    // The width of 300 is kept and divided by 1.5, replacing the height of 10.
    EXPECT_NEAR(aspect.GetComponent<RectTransform>()->rect().height, 200.0f, 0.01f);
}
