/*
 * Checks the canvas scale factor in each scaling mode, a rectangle that follows the safe area, and
 * how a nested canvas finds its root. Scale cases are checked twice, by calling the computation
 * directly and by running a frame with the screen set up, so the two paths must agree. The screen
 * is set before the frame runs and the rectangles are measured after it.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"

TEST(CanvasScaler, ScaleFactorByModeAndScreen)
{
    struct Case {
        const char* name;
        ScaleMode mode;
        ScreenMatchMode match;
        float matchWidthOrHeight;
        Vector2 screen;
        float dpi;
        float expected;
    };
    const Vector2 hd{1920, 1080};
    // The expected values rest on a reference size of 800 by 600: width gives 1920 / 800 = 2.4 and
    // height 1080 / 600 = 1.8. Expand takes the smaller, shrink the larger. Physical size divides
    // the density by 72, with 96 used when it is 0.
    const Case cases[] = {
        {"constant pixel size", ScaleMode::ConstantPixelSize, ScreenMatchMode::MatchWidthOrHeight, 0, hd, 96, 2.0f},
        {"match width", ScaleMode::ScaleWithScreenSize, ScreenMatchMode::MatchWidthOrHeight, 0, hd, 96, 1920.0f / 800},
        {"match height", ScaleMode::ScaleWithScreenSize, ScreenMatchMode::MatchWidthOrHeight, 1, hd, 96, 1080.0f / 600},
        // Halfway blends in log space: the geometric mean.
        {"match half", ScaleMode::ScaleWithScreenSize, ScreenMatchMode::MatchWidthOrHeight, 0.5f, hd, 96,
         std::sqrt(2.4f * 1.8f)},
        {"expand", ScaleMode::ScaleWithScreenSize, ScreenMatchMode::Expand, 0, hd, 96, 1.8f},
        {"shrink", ScaleMode::ScaleWithScreenSize, ScreenMatchMode::Shrink, 0, hd, 96, 2.4f},
        {"reference size", ScaleMode::ScaleWithScreenSize, ScreenMatchMode::MatchWidthOrHeight, 0.3f, {800, 600}, 96,
         1.0f},
        {"physical points", ScaleMode::ConstantPhysicalSize, ScreenMatchMode::Expand, 0, hd, 144, 2.0f},
        {"physical, density unknown", ScaleMode::ConstantPhysicalSize, ScreenMatchMode::Expand, 0, hd, 0, 96.0f / 72},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UiFixture scene;
        GameObject& canvas = scene.MakeCanvas("Canvas");
        CanvasScaler& scaler = canvas.AddComponent<CanvasScaler>();
        scaler.uiScaleMode = c.mode;
        // Set in every case although only constant pixel size uses it, so the other modes must
        // prove they ignore it.
        scaler.scaleFactor = 2.0f;
        scaler.screenMatchMode = c.match;
        scaler.matchWidthOrHeight = c.matchWidthOrHeight;
        EXPECT_NEAR(scaler.ComputeScaleFactor(c.screen, c.dpi), c.expected, 1e-4f);

        scene.ui->screen().SetSize(static_cast<int>(c.screen.x), static_cast<int>(c.screen.y));
        scene.ui->screen().SetDpi(c.dpi);
        scene.harness.frames(1);
        EXPECT_NEAR(canvas.GetComponent<Canvas>()->scaleFactor(), c.expected, 1e-4f);
        // The canvas rectangle is the screen in canvas units.
        const Rect area = canvas.GetComponent<RectTransform>()->rect();
        // With match width, for example, 1920 / 2.4 makes the canvas 800 units wide.
        EXPECT_NEAR(area.width * c.expected, c.screen.x, 1e-2f);
        EXPECT_NEAR(area.height * c.expected, c.screen.y, 1e-2f);
    }
}

TEST(SafeArea, RootKeepsToTheSafeArea)
{
    UiFixture scene;
    GameObject& canvas = scene.MakeCanvas("Canvas");
    canvas.AddComponent<CanvasScaler>().scaleFactor = 2.0f;
    RectTransform& root = scene.MakeRect("SafeRoot", canvas);
    root.gameObject().AddComponent<SafeAreaRoot>();
    scene.ui->screen().SetSafeArea(Rect(100, 0, 1720, 1000));   // a notch on each side, a bar at the top
    scene.harness.frames(1);
    // Corner 0 is the lower left and corner 2 the upper right, in screen pixels despite the scale
    // factor of 2: 100 + 1720 = 1820.
    Vector3 corners[4];
    root.GetWorldCorners(corners);
    EXPECT_NEAR(corners[0].x, 100.0f, 1e-3f);
    EXPECT_NEAR(corners[0].y, 0.0f, 1e-3f);
    EXPECT_NEAR(corners[2].x, 1820.0f, 1e-3f);
    EXPECT_NEAR(corners[2].y, 1000.0f, 1e-3f);
}

// A canvas's parent canvas follows re-parenting and a canvas added or removed above it, however often it was
// asked before.
TEST(Canvas, NestingFollowsTheHierarchyAndTheComponentsAbove)
{
    UiFixture ui;
    GameObject& outer = ui.MakeCanvas("Outer", 3);
    GameObject& holder = ui.engine().CreateGameObject("Holder");
    GameObject& innerObject = ui.engine().CreateGameObject("Inner", holder.transform());
    innerObject.AddComponent<RectTransform>();
    Canvas& inner = innerObject.AddComponent<Canvas>();
    inner.SetSortingOrder(7);
    EXPECT_TRUE(inner.isRootCanvas());
    EXPECT_EQ(inner.effectiveSortingOrder(), 7);

    // The holder has no canvas, so inner's root is the outer one, whose order 3 now counts instead
    // of the 7 set on inner.
    holder.transform().SetParent(&outer.transform());
    EXPECT_FALSE(inner.isRootCanvas());
    EXPECT_EQ(&inner.rootCanvas(), outer.GetComponent<Canvas>());
    EXPECT_EQ(inner.effectiveSortingOrder(), 3);

    holder.transform().SetParent(nullptr);
    EXPECT_TRUE(inner.isRootCanvas());
    // This puts a canvas above inner without moving anything in the hierarchy, so an answer
    // remembered from the last query would be out of date.
    Canvas& middle = holder.AddComponent<Canvas>();
    EXPECT_EQ(&inner.rootCanvas(), &middle);

    EXPECT_EQ(inner.effectiveSortingOrder(), 0);
    // With middle gone, inner is a root again and its own order of 7, kept all along, applies.
    ui.engine().DestroyImmediate(middle);
    EXPECT_TRUE(inner.isRootCanvas());
    EXPECT_EQ(inner.effectiveSortingOrder(), 7);
}
