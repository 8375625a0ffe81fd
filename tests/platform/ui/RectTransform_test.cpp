/*
 * Checks how anchors, pivot, position and size delta combine into a rectangle, and how that
 * rectangle follows changes to itself, its parents, the screen or a camera. Most tests start from
 * the fixture's panel, alter a child through the RectTransform or the plain Transform, and compare
 * world corners, which on an overlay canvas are screen pixels. Others read rect(), which is
 * measured from the pivot. The last test repeats the placement and picking checks on a canvas seen
 * by a camera.
 */
#include <gtest/gtest.h>

#include <functional>

#include "UiFixture.h"

namespace {

void ExpectNear(Vector2 actual, Vector2 expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

// Builds the rectangle from the lower left and upper right corners, so it describes rects that
// aren't rotated.
Rect RectOnScreen(const RectTransform& rect)
{
    Vector3 corners[4];
    rect.GetWorldCorners(corners);
    return Rect::MinMaxRect(corners[0].x, corners[0].y, corners[2].x, corners[2].y);
}

// A 400 x 200 panel in the middle of the 1920 x 1080 screen: from (760, 440) to (1160, 640).
struct RectPanel : ::testing::Test, UiFixture {
    // The panel is made inside this canvas, so the canvas has to be declared first: members are
    // initialised in declaration order.
    GameObject& canvas = MakeCanvas("Canvas");
    RectTransform& panel = MakeRect("Panel", canvas, {}, {400, 200});
};

}  // namespace

TEST_F(RectPanel, AnchorsPivotPositionAndSizePlaceTheRectangle)
{
    struct Case {
        const char* name;
        Vector2 anchorMin, anchorMax, pivot, position, sizeDelta;
        Vector2 worldMin, size;
    };
    // The pivot is placed at the anchor plus the position, and the size is the anchored span plus
    // the size delta. For the top right inset the pivot lands on (1155, 635), and taking off 30 x
    // 40 gives (1125, 595). For the stretched case 400 - 20 leaves 380, with 10 on either side.
    // The split anchors cover half the panel each way, 200 x 100, with no size of their own.
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {910, 515}, {100, 50}},
        {"bottom left", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {50, 50}, {770, 460}, {50, 50}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {770, 450}, {380, 180}},
        {"top right inset", {1, 1}, {1, 1}, {1, 1}, {-5, -5}, {30, 40}, {1125, 595}, {30, 40}},
        {"top strip", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 30}, {760, 610}, {400, 30}},
        {"pivot bottom right", {0.5f, 0.5f}, {0.5f, 0.5f}, {1, 0}, {0, 0}, {100, 100}, {860, 540}, {100, 100}},
        {"split anchors", {0.25f, 0}, {0.75f, 0.5f}, {0, 0}, {0, 0}, {0, 0}, {860, 440}, {200, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RectTransform& child = MakeRect(c.name, panel.gameObject());
        child.SetAnchors(c.anchorMin, c.anchorMax);
        child.SetPivot(c.pivot);
        child.SetSizeDelta(c.sizeDelta);
        child.SetAnchoredPosition(c.position);
        const Rect world = RectOnScreen(child);
        ExpectNear(world.min(), c.worldMin);
        ExpectNear(world.size(), c.size);
        ExpectNear(child.rect().size(), c.size);
        ExpectNear(child.anchoredPosition(), c.position);
    }
}

TEST_F(RectPanel, OffsetsAndEdgeInsets)
{
    RectTransform& child = MakeRect("Child", panel.gameObject());
    child.SetAnchors({0, 0}, {1, 1});
    child.SetSizeDelta({-20, -40});
    // With a centred pivot the size delta is shared by opposite edges: 20 less width moves each
    // side in by 10, and 40 less height by 20.
    ExpectNear(child.offsetMin(), {10, 20});
    ExpectNear(child.offsetMax(), {-10, -20});
    child.SetOffsetMin({0, 0});
    child.SetOffsetMax({-50, 0});
    ExpectNear(RectOnScreen(child).min(), {760, 440});
    ExpectNear(RectOnScreen(child).size(), {350, 200});

    // The edges are measured inwards from the panel: 1160 - 10 = 1150 on the right, and 640 - 5 =
    // 635 at the top. The vector pairs that edge with the length so that one call checks both.
    child.SetInsetAndSizeFromParentEdge(RectEdge::Right, 10, 80);
    ExpectNear(Vector2(RectOnScreen(child).xMax(), RectOnScreen(child).width), {1150, 80});
    child.SetInsetAndSizeFromParentEdge(RectEdge::Top, 5, 20);
    ExpectNear(Vector2(RectOnScreen(child).yMax(), RectOnScreen(child).height), {635, 20});
}

TEST_F(RectPanel, ChildrenFollowTheirAnchorsWhenTheParentResizes)
{
    RectTransform& corner = MakeRect("Corner", panel.gameObject(), {-5, -5}, {30, 40});
    corner.SetAnchors({1, 1}, {1, 1});
    corner.SetPivot({1, 1});
    panel.SetSizeDelta({600, 300});
    // The panel grows around its centre, so its upper right corner moves to (1260, 690) and the
    // child stays 5 inside it.
    ExpectNear(RectOnScreen(corner).max(), {1255, 685});
    ExpectNear(corner.anchoredPosition(), {-5, -5});

    ui->screen().SetSize(1280, 720);   // the canvas follows the screen at the next pass
    harness.frames(1);
    ExpectNear(RectOnScreen(panel).center(), {640, 360});
    // The panel keeps its 600 x 300 size, so its corner is now at (940, 510), less 5 each way.
    ExpectNear(RectOnScreen(corner).max(), {935, 505});
}

TEST_F(RectPanel, ARectMovedToAnotherParentOrLeftWithoutOneSizesFromWhereItIsNow)
{
    RectTransform& stretched = MakeRect("Stretched", canvas, {}, {0, 0});
    stretched.SetAnchors({0, 0}, {1, 1});
    ExpectNear(stretched.rect().size(), {1920, 1080});
    stretched.transform().SetParent(&panel.transform(), false);
    EXPECT_EQ(stretched.parentRect(), &panel);
    ExpectNear(stretched.rect().size(), {400, 200});

    GameObject& plain = engine().CreateGameObject("Plain", panel.transform());
    // The new parent has a plain transform, so there is no rectangle to stretch over and the size
    // falls back to the size delta, which is zero.
    stretched.transform().SetParent(&plain.transform(), false);
    EXPECT_EQ(stretched.parentRect(), nullptr);
    ExpectNear(stretched.rect().size(), {0, 0});
    // No parent changes here, so the child has to pick up the new rect when the component is added
    // to its existing parent.
    RectTransform& added = plain.AddComponent<RectTransform>();
    added.SetSizeDelta({50, 60});
    EXPECT_EQ(stretched.parentRect(), &added);
    ExpectNear(stretched.rect().size(), {50, 60});
}

// The inner rect is read before each change, so a rect kept from before the change would show.
TEST_F(RectPanel, ARectReadBeforeAChangeOfItselfOrOfTheRectsAboveItFollowsTheChange)
{
    struct Case {
        const char* name;
        std::function<void(RectTransform& middle, RectTransform& inner)> change;
        Rect expected;
    };
    // Before a change the middle is 300 x 150 and the inner 280 x 140. Resizing the panel to 600 x
    // 300 makes them 500 x 250 and 480 x 240. Clearing the middle's upper offset keeps its lower
    // one of (50, 25), which gives 350 x 175 and then 330 x 165. The minimum is relative to the
    // inner pivot, so a centred pivot gives minus half the size, while pivot (0, 1) gives (0,
    // -140).
    const Case cases[] = {
        {"panel resized", [this](RectTransform&, RectTransform&) { panel.SetSizeDelta({600, 300}); },
         {-240, -120, 480, 240}},
        {"middle anchors narrowed", [](RectTransform& middle, RectTransform&) { middle.SetAnchors({0, 0}, {0.5f, 1}); },
         {-40, -70, 80, 140}},
        {"middle offset moved", [](RectTransform& middle, RectTransform&) { middle.SetOffsetMax({0, 0}); },
         {-165, -82.5f, 330, 165}},
        {"middle moved to the canvas",
         [this](RectTransform& middle, RectTransform&) { middle.transform().SetParent(&canvas.transform(), false); },
         {-900, -510, 1800, 1020}},
        {"inner pivot", [](RectTransform&, RectTransform& inner) { inner.SetPivot({0, 1}); }, {0, -140, 280, 140}},
        {"inner inset from the left edge",
         [](RectTransform&, RectTransform& inner) { inner.SetInsetAndSizeFromParentEdge(RectEdge::Left, 5, 60); },
         {-30, -70, 60, 140}},
        {"inner sized with its anchors",
         [](RectTransform&, RectTransform& inner) { inner.SetSizeWithCurrentAnchors(RectAxis::Vertical, 40); },
         {-140, -20, 280, 40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one panel and the first of them resizes it, so its size is restored each
        // time.
        panel.SetSizeDelta({400, 200});
        RectTransform& middle = MakeRect("Middle", panel.gameObject(), {}, {-100, -50});
        middle.SetAnchors({0, 0}, {1, 1});
        RectTransform& inner = MakeRect("Inner", middle.gameObject(), {}, {-20, -10});
        inner.SetAnchors({0, 0}, {1, 1});
        ExpectNear(inner.rect().size(), {280, 140});
        c.change(middle, inner);
        ExpectNear(inner.rect().min(), c.expected.min());
        ExpectNear(inner.rect().size(), c.expected.size());
    }
}

TEST_F(RectPanel, OutsideMovesOfTheTransformBecomeTheAnchoredPosition)
{
    RectTransform& child = MakeRect("Child", panel.gameObject(), {10, 0});
    Vector3 local = child.transform().localPosition();
    child.transform().SetLocalPosition(local + Vector3(25, 5, 0));   // a tween on the transform
    ExpectNear(child.anchoredPosition(), {35, 5});

    RectTransform& other = MakeRect("Other", canvas, {300, 0}, {100, 100});
    other.SetAnchors({0, 0}, {0, 0});
    // Other hangs from the canvas's bottom left corner, so the child moves on screen even though
    // its anchored position is the same.
    child.transform().SetParent(&other.transform(), false);   // local placement: the anchored position stays
    ExpectNear(child.anchoredPosition(), {35, 5});
    const Rect before = RectOnScreen(child);
    // This time the screen position is what must hold, so the anchored position has to be worked
    // out again from the new parent.
    child.transform().SetParent(&panel.transform(), true);    // keeping the world pose
    ExpectNear(RectOnScreen(child).min(), before.min());
}

TEST_F(RectPanel, ScreenPointToLocalPoint)
{
    struct Case {
        Vector2 screen, local;
        bool inside;
    };
    // Local points are the distance from the panel's pivot at (960, 540). The conversion succeeds
    // for points outside the rectangle too; whether they lie within it is a separate question. The
    // lower left corner itself counts as inside.
    const Case cases[] = {{{960, 540}, {0, 0}, true},      {{1159, 639}, {199, 99}, true},
                          {{760, 440}, {-200, -100}, true}, {{1161, 540}, {201, 0}, false},
                          {{960, 439}, {0, -101}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen.ToString());
        Vector2 local;
        ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(panel, c.screen, nullptr, local));
        ExpectNear(local, c.local);
        EXPECT_EQ(RectTransformUtility::RectangleContainsScreenPoint(panel, c.screen, nullptr), c.inside);
    }
}

TEST(CameraCanvas, FillsTheCameraViewAtItsPlaneDistance)
{
    UiFixture scene;
    GameObject& cameraObject = scene.engine().CreateGameObject("Camera");
    Camera& camera = cameraObject.AddComponent<Camera>();
    GameObject& canvasObject = scene.MakeCanvas("Canvas");
    Canvas& canvas = *canvasObject.GetComponent<Canvas>();
    canvas.SetRenderMode(RenderMode::ScreenSpaceCamera);
    canvas.SetWorldCamera(&camera);
    canvas.SetPlaneDistance(10.0f);
    RectTransform& button = scene.MakeRect("Button", canvasObject, {480, 0}, {200, 100});
    // A frame lets the canvas take its size and place from the camera before its corners are read.
    scene.harness.frames(1);

    Vector3 corners[4];
    canvasObject.GetComponent<RectTransform>()->GetWorldCorners(corners);
    EXPECT_NEAR(corners[0].z, 10.0f, 1e-3f);
    // The upper right corner projects onto the screen's own corner, so the canvas fills the view
    // at that distance.
    ExpectNear(Vector2(camera.WorldToScreenPoint(corners[2])), {1920, 1080});
    EXPECT_EQ(scene.TopAt({1440, 540}), "");   // the button has no graphic
    button.gameObject().AddComponent<Image>();
    EXPECT_EQ(scene.TopAt({1440, 540}), "Button");
    // The button is centred at 960 + 480 = 1440 and is 200 wide, so it starts at 1340 and this
    // point misses it.
    EXPECT_EQ(scene.TopAt({1300, 540}), "");
    Vector2 local;
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(button, {1490, 565}, &camera, local));
    // The point is 50 right of and 25 above the button's centre, and the canvas scale at this
    // distance must not change those numbers.
    ExpectNear(local, {50, 25});

    // Overlay canvases lie over camera canvases whatever their sorting orders.
    canvas.SetSortingOrder(100);
    scene.MakeImage("Overlay", scene.MakeCanvas("OverlayCanvas", -100), {}, {1920, 1080});
    EXPECT_EQ(scene.TopAt({1440, 540}), "Overlay");
}
