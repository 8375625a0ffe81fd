/*
 * Checks which UI object a screen point hits and that the overlay list follows matching order and
 * clipping rules. Tests place images around the screen centre, change one thing about the
 * hierarchy, and ask TopAt() for the name of the top-most hit, an empty string meaning none.
 * Drawing order runs from back to front, while ray cast results run from front to back, so the
 * last thing drawn at a point is the first one hit.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"

namespace {

struct Picking : ::testing::Test, UiFixture {};

}  // namespace

TEST_F(Picking, LaterSiblingsAndChildrenAreOnTop)
{
    GameObject& canvas = MakeCanvas("Canvas");
    // Relative to the centre, Back spans x -200..200, Front 0..200 and Child -150..-50. Each point
    // below is chosen to fall on a known set of them; 300 misses them all.
    Image& back = MakeImage("Back", canvas, {0, 0}, {400, 400});
    MakeImage("Front", canvas, {100, 0}, {200, 200});
    MakeImage("Child", back.gameObject(), {-100, 0}, {100, 100});

    EXPECT_EQ(TopAt(kCentre + Vector2(150, 0)), "Front");
    EXPECT_EQ(TopAt(kCentre + Vector2(-100, 0)), "Child");
    EXPECT_EQ(TopAt(kCentre + Vector2(-150, 150)), "Back");
    EXPECT_EQ(TopAt(kCentre + Vector2(300, 0)), "");
    const auto hits = ui->events().RaycastAll(kCentre + Vector2(150, 0));
    ASSERT_EQ(hits.size(), 2u);   // top-most first
    EXPECT_EQ(hits[1].gameObject->name(), "Back");

    // Moving Back to the end of its siblings puts it over Front without any change of position.
    back.transform().SetAsLastSibling();
    EXPECT_EQ(TopAt(kCentre + Vector2(150, 0)), "Back");
}

TEST_F(Picking, CanvasesBySortingOrderThenCreation)
{
    GameObject& high = MakeCanvas("High", 5);
    GameObject& low = MakeCanvas("Low", 1);
    GameObject& alsoLow = MakeCanvas("AlsoLow", 1);
    MakeImage("OnHigh", high);
    MakeImage("OnLow", low);
    MakeImage("OnAlsoLow", alsoLow);
    // Order 5 beats the two canvases of order 1. Once High drops to 0, those two tie and the one
    // created later wins.
    EXPECT_EQ(TopAt(kCentre), "OnHigh");
    high.GetComponent<Canvas>()->SetSortingOrder(0);
    EXPECT_EQ(TopAt(kCentre), "OnAlsoLow");

    // A nested canvas sorting on its own rises above the other canvases; without it, it stays in its parent's.
    GameObject& nested = MakeRect("Nested", low).gameObject();
    Canvas& nestedCanvas = nested.AddComponent<Canvas>();
    nestedCanvas.SetSortingOrder(10);
    MakeImage("InNested", nested);
    // The order of 10 has no effect yet: the nested canvas still belongs to Low, which lies under
    // AlsoLow.
    EXPECT_EQ(TopAt(kCentre), "OnAlsoLow");
    nestedCanvas.SetOverrideSorting(true);
    EXPECT_EQ(TopAt(kCentre), "InNested");
}

TEST_F(Picking, GatesOnTheWayDown)
{
    struct Case {
        const char* name;
        int gate;   // what is done to the front panel
        std::string expected;
    };
    // The button lies on the panel, and another canvas with Back lies behind both, so the name
    // returned shows how far the ray got. A gate on the panel's group or object takes the button
    // with it and reveals Back; a gate on the button alone reveals Panel.
    const Case cases[] = {
        {"nothing", 0, "Button"},
        {"group does not block ray casts", 1, "Back"},
        {"group not interactable still blocks", 2, "Button"},
        {"raycast target off on the button", 3, "Panel"},
        {"inner group ignores a blocking parent", 4, "Button"},
        {"object inactive", 5, "Back"},
        {"graphic disabled", 6, "Panel"},
        {"ray caster disabled", 7, "Back"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UiFixture scene;
        GameObject& canvas = scene.MakeCanvas("Canvas");
        GameObject& backCanvas = scene.MakeCanvas("BackCanvas", -1);
        scene.MakeImage("Back", backCanvas, {}, {800, 800});
        Image& panel = scene.MakeImage("Panel", canvas, {}, {400, 400});
        Image& button = scene.MakeImage("Button", panel.gameObject(), {}, {100, 50});
        CanvasGroup& group = panel.gameObject().AddComponent<CanvasGroup>();
        switch (c.gate) {
            case 1: group.SetBlocksRaycasts(false); break;
            case 2: group.SetInteractable(false); break;
            case 3: button.SetRaycastTarget(false); break;
            case 4: {
                group.SetBlocksRaycasts(false);
                CanvasGroup& inner = button.gameObject().AddComponent<CanvasGroup>();
                // The button's own group cuts it off from the panel's setting, so it is hit
                // although the panel around it isn't.
                inner.SetIgnoreParentGroups(true);
                break;
            }
            case 5: panel.gameObject().SetActive(false); break;
            case 6: button.SetEnabled(false); break;
            case 7: canvas.GetComponent<GraphicRaycaster>()->SetEnabled(false); break;
            default: break;
        }
        EXPECT_EQ(scene.TopAt(kCentre), c.expected);
    }
}

TEST_F(Picking, MasksClipRaycastsAndCullWhatLiesOutside)
{
    GameObject& canvas = MakeCanvas("Canvas");
    MakeImage("Back", canvas, {}, {1000, 1000});
    RectTransform& viewport = MakeRect("Viewport", canvas, {}, {200, 200});
    viewport.gameObject().AddComponent<RectMask2D>();
    // The mask reaches x 100 from the centre and this image spans 30..130, so 60 hits it while 110
    // falls on its clipped part.
    Image& inside = MakeImage("Inside", viewport.gameObject(), {80, 0}, {100, 100});   // half sticks out
    Image& outside = MakeImage("Outside", viewport.gameObject(), {400, 0}, {100, 100});
    std::vector<bool> culls;
    outside.onCullStateChanged.Add(EventKey::Explicit(this), [&culls](bool culled) { culls.push_back(culled); });

    EXPECT_EQ(TopAt(kCentre + Vector2(60, 0)), "Inside");
    EXPECT_EQ(TopAt(kCentre + Vector2(110, 0)), "Back");   // the part outside the mask
    EXPECT_EQ(TopAt(kCentre + Vector2(400, 0)), "Back");
    EXPECT_TRUE(outside.culled());
    EXPECT_FALSE(inside.culled());

    outside.rectTransform()->SetAnchoredPosition({0, 0});
    EXPECT_EQ(TopAt(kCentre), "Outside");
    // The callback reports changes of state, not passes: the several ray casts made while the
    // image stayed outside add no further entries.
    EXPECT_EQ(culls, (std::vector<bool>{true, false}));

    // The mask's right edge moves from 100 to 50. At 60 Inside would still be under the point, so
    // hitting Back shows that the padding clips it.
    viewport.gameObject().GetComponent<RectMask2D>()->SetPadding({0, 0, 50, 0});   // the right 50 units cut off
    EXPECT_EQ(TopAt(kCentre + Vector2(30, 0)), "Outside");
    EXPECT_EQ(TopAt(kCentre + Vector2(60, 0)), "Back");
}

TEST_F(Picking, OverlayListsCanvasesInOrderWithClipping)
{
    GameObject& top = MakeCanvas("Top", 2);
    GameObject& bottom = MakeCanvas("Bottom", 1);
    Image& a = MakeImage("A", top, {}, {10, 10});
    a.SetColor({1, 0, 0, 1});
    MakeImage("B", bottom, {}, {10, 10});
    RectTransform& masked = MakeRect("Masked", bottom, {}, {50, 50});
    // Hiding the mask's graphic removes it from the list but keeps its clipping, so C is still
    // clipped.
    masked.gameObject().AddComponent<Mask>().SetShowMaskGraphic(false);
    masked.gameObject().AddComponent<Image>();
    MakeImage("C", masked.gameObject(), {}, {10, 10});
    top.AddComponent<CanvasGroup>().SetAlpha(0.5f);

    std::vector<OverlayItem> items;
    ui->CollectOverlay(items);
    ASSERT_EQ(items.size(), 3u);   // B, C (the mask's own graphic hidden), then A
    EXPECT_FALSE(items[0].clipped);
    EXPECT_TRUE(items[1].clipped);
    // The clip is the masked rect around the centre: 960 - 25 = 935 and 540 - 25 = 515.
    EXPECT_EQ(items[1].clipRect, Rect(935, 515, 50, 50));
    // The group's 0.5 multiplies the image's alpha of 1 and leaves its colour channels alone.
    EXPECT_EQ(items[2].color, (Color{1, 0, 0, 0.5f}));
    EXPECT_EQ(items[2].canvasSortingOrder, 2);
    EXPECT_EQ(items[2].corners[0], kCentre - Vector2(5, 5));

    harness.frames(1);   // the renderer draws the same list over its cameras
    EXPECT_EQ(ui->renderWorld().lastFrameStats().overlayItems, 3);
}
