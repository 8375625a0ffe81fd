/*
 * Runs a world-space canvas through a real engine with a recording render backend and checks two
 * paths: what each camera's view records as drawn, and which graphics and buttons a screen point
 * reaches. The fixture builds one known scene, and the tests add canvases or cameras, or move what
 * is there, then step the harness one frame before they read the result. Drawing is read back from
 * the backend's last frame, while clicks go in through the UI system's input and come out in the
 * fixture's counter.
 */
#include <gtest/gtest.h>

#include "EngineHarness.h"
#include "platform/rendering.h"
#include "platform/ui_toolkit.h"

namespace {

// Two different layers, so that a culling mask holding just one of them leaves out objects on the
// other.
constexpr int kUiLayer = 5;
constexpr int kOtherLayer = 9;

// A main camera 10 m in front of a world-space canvas at the origin: 200 x 100 units at 0.01 m a unit (2 m x 1 m),
// facing the camera, with a panel over all of it and a button on its right half.
struct WorldCanvasFixture {
    EngineHarness harness;
    NullRenderBackend* backend = nullptr;
    UiSystem* ui = nullptr;
    Camera* camera = nullptr;
    GameObject* canvas = nullptr;
    Button* button = nullptr;
    int clicks = 0;

    WorldCanvasFixture()
    {
        // The raw pointer is taken before ownership moves into the render world, because `made` no
        // longer holds the backend after the move.
        auto made = MakeNullRenderBackend();
        backend = made.get();
        ui = &UiSystem::Install(engine(), RenderWorld::Install(engine(), std::move(made)));
        camera = &AddCamera("Main Camera", {0.0f, 0.0f, -10.0f}, ~0u);
        camera->gameObject().SetTag("MainCamera");
        canvas = &MakeCanvas("Billboard", {0.0f, 0.0f, 0.0f});
        MakeRect("Panel", *canvas, {}, {200.0f, 100.0f}).gameObject().AddComponent<Image>();
        // Centre 50 and width 50 give x from 25 to 75 units, which is 0.25 m to 0.75 m in the
        // world. The tests therefore aim at x = 0.5 m to hit the button and x = -0.5 m to miss it.
        GameObject& go = MakeRect("Go", *canvas, {50.0f, 0.0f}, {50.0f, 50.0f}).gameObject();
        go.AddComponent<Image>();
        button = &go.AddComponent<Button>();
        // The listener keeps this fixture's address, so the fixture must stay where it was built
        // and must not be copied or moved.
        button->onClick.Add(EventKey::Explicit(this), [this] { ++clicks; });
    }

    Engine& engine() { return harness.engine(); }

    Camera& AddCamera(const std::string& name, Vector3 position, std::uint32_t mask)
    {
        GameObject& object = engine().CreateGameObject(name);
        object.transform().SetPosition(position);
        Camera& added = object.AddComponent<Camera>();
        added.SetCullingMask(mask);
        return added;
    }

    // Sets kUiLayer on the canvas object itself; MakeRect leaves the layer of its objects alone.
    // The GraphicRaycaster is what lets the canvas take part in hit tests.
    GameObject& MakeCanvas(const std::string& name, Vector3 position)
    {
        GameObject& object = engine().CreateGameObject(name);
        object.SetLayer(kUiLayer);
        RectTransform& rect = object.AddComponent<RectTransform>();
        rect.SetSizeDelta({200.0f, 100.0f});
        object.AddComponent<Canvas>().SetRenderMode(RenderMode::WorldSpace);
        object.AddComponent<GraphicRaycaster>();
        object.transform().SetPosition(position);
        object.transform().SetLocalScale({0.01f, 0.01f, 0.01f});
        return object;
    }

    // Position and size are in canvas units, not metres: the canvas's scale of 0.01 turns 50 units
    // into 0.5 m.
    RectTransform& MakeRect(const std::string& name, GameObject& parent, Vector2 position, Vector2 size)
    {
        GameObject& object = engine().CreateGameObject(name, parent.transform());
        RectTransform& rect = object.AddComponent<RectTransform>();
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(position);
        return rect;
    }

    // The result refers to the backend's last frame, so fetch it again after stepping. A missing
    // view is recorded as a test failure and an empty view is returned, since a fatal assertion
    // cannot be used in a function that returns a value.
    const RecordedView& ViewOf(const Camera& seen) const
    {
        for (const RecordedView& view : backend->lastFrame().views) {
            if (view.cameraId == seen.GetInstanceID()) return view;
        }
        ADD_FAILURE() << "no view of " << seen.gameObject().name();
        static const RecordedView none;
        return none;
    }

    // Projects with the main camera's present pose and drops the depth, so the camera must be
    // placed before this is called.
    Vector2 ScreenPointOf(const Vector3& world) const { return Vector2(camera->WorldToScreenPoint(world)); }

    // Steps one frame after feeding the click, so callers can read the counter as soon as this
    // returns.
    void Click(Vector2 screenPoint)
    {
        ui->events().input().Click(screenPoint);
        harness.frames(1);
    }
};

TEST(WorldCanvas, IsDrawnInsideTheViewsOfTheCamerasThatSeeItAndNotOverThem)
{
    WorldCanvasFixture fixture;
    // Stands at the same place as the main camera and differs in its mask alone, so its empty
    // canvas list can come only from culling.
    Camera& blind = fixture.AddCamera("Blind", {0.0f, 0.0f, -10.0f}, LayerBit(kOtherLayer));
    fixture.harness.frames(1);

    EXPECT_TRUE(fixture.backend->lastFrame().overlay.empty());
    EXPECT_TRUE(fixture.ViewOf(blind).worldCanvases.empty());
    const RecordedView& seen = fixture.ViewOf(*fixture.camera);
    ASSERT_EQ(seen.worldCanvases.size(), 1u);
    const WorldCanvasView& drawn = seen.worldCanvases[0];
    EXPECT_EQ(drawn.canvasName, "Billboard");
    EXPECT_NEAR(drawn.cameraDistance, 10.0f, 1e-4f);
    ASSERT_EQ(drawn.items.size(), 2u);   // panel, then the button over it
    // Corners in the canvas's units; the plane's matrix puts them where the canvas stands (2 m x 1 m).
    const OverlayItem& button = drawn.items[1];
    EXPECT_EQ(button.corners[0], Vector2(25.0f, -25.0f));
    EXPECT_EQ(button.corners[2], Vector2(75.0f, 25.0f));
    // Corner 2 is (75, 25) units, and at 0.01 m a unit it lands at (0.75, 0.25, 0).
    const Vector3 topRight = drawn.planeToWorld.MultiplyPoint(Vector3(button.corners[2].x, button.corners[2].y, 0.0f));
    EXPECT_EQ(topRight, Vector3(0.75f, 0.25f, 0.0f));
}

TEST(WorldCanvas, CanvasesDrawBySortingOrderThenFarToNear)
{
    WorldCanvasFixture fixture;
    // From the camera at z = -10 the canvases are 5 m (Near), 10 m (Billboard) and 30 m (Far)
    // away, and Far is made last, so creation order cannot give the expected result.
    GameObject& near = fixture.MakeCanvas("Near", {0.0f, 0.0f, -5.0f});
    GameObject& far = fixture.MakeCanvas("Far", {0.0f, 0.0f, 20.0f});
    fixture.MakeRect("NearImage", near, {}, {10.0f, 10.0f}).gameObject().AddComponent<Image>();
    fixture.MakeRect("FarImage", far, {}, {10.0f, 10.0f}).gameObject().AddComponent<Image>();
    fixture.harness.frames(1);
    auto order = [&fixture] {
        std::vector<std::string> names;
        for (const WorldCanvasView& view : fixture.ViewOf(*fixture.camera).worldCanvases) names.push_back(view.canvasName);
        return names;
    };
    EXPECT_EQ(order(), (std::vector<std::string>{"Far", "Billboard", "Near"}));
    // The higher sorting order outweighs distance: Far now draws last, over the two nearer
    // canvases.
    far.GetComponent<Canvas>()->SetSortingOrder(1);
    fixture.harness.frames(1);
    EXPECT_EQ(order(), (std::vector<std::string>{"Billboard", "Near", "Far"}));
}

TEST(WorldCanvas, TheNearerOfTwoOverlappingCanvasesTakesTheHit)
{
    WorldCanvasFixture fixture;
    GameObject& behind = fixture.MakeCanvas("Behind", {0.0f, 0.0f, 5.0f});   // made later, farther away
    fixture.MakeRect("Far panel", behind, {}, {400.0f, 400.0f}).gameObject().AddComponent<Image>();
    fixture.harness.frames(1);
    // The ray passes x = 0.5 m at 10 m and x = 0.75 m at 15 m, so it meets the button, the panel
    // under it and the far panel: three hits, nearest canvas first.
    const auto hits = fixture.ui->events().RaycastAll(fixture.ScreenPointOf({0.5f, 0.0f, 0.0f}));
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].gameObject->name(), "Go");
    EXPECT_EQ(hits[2].gameObject->name(), "Far panel");
}

TEST(WorldCanvas, ItsButtonsTakeClicksThroughTheEventCameraFromTheFrontOnly)
{
    struct Case { const char* name; Vector3 cameraPosition; Quaternion cameraRotation; bool ignoreReversed; int clicks; };
    const Quaternion turned = Quaternion::Euler({0.0f, 180.0f, 0.0f});
    const Case cases[] = {
        {"from the front", {0.0f, 0.0f, -10.0f}, Quaternion::identity(), true, 1},
        {"from behind", {0.0f, 0.0f, 10.0f}, turned, true, 0},
        {"from behind, reversed graphics allowed", {0.0f, 0.0f, 10.0f}, turned, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new fixture for each case starts the click counter at zero and undoes the last case's
        // camera pose and raycaster setting.
        WorldCanvasFixture fixture;
        fixture.camera->transform().SetPositionAndRotation(c.cameraPosition, c.cameraRotation);
        fixture.canvas->GetComponent<GraphicRaycaster>()->ignoreReversedGraphics = c.ignoreReversed;
        fixture.harness.frames(1);
        fixture.Click(fixture.ScreenPointOf({0.5f, 0.0f, 0.0f}));
        EXPECT_EQ(fixture.clicks, c.clicks);
    }
}

TEST(WorldCanvas, APointOffTheButtonOrACanvasBehindTheCameraTakesNoClick)
{
    WorldCanvasFixture fixture;
    fixture.harness.frames(1);
    fixture.Click(fixture.ScreenPointOf({-0.5f, 0.0f, 0.0f}));   // on the panel, left of the button
    EXPECT_EQ(fixture.clicks, 0);

    // Kept from while the canvas was in front. Extended backwards, the same line crosses z = -20
    // at x = -0.5 m, which the half turn maps to +50 units, the middle of the button. A plane test
    // that accepted negative distances would therefore click it.
    const Vector2 onButton = fixture.ScreenPointOf({0.5f, 0.0f, 0.0f});
    // 10 m behind the camera, turned to face it, so only its being behind can keep the click off.
    fixture.canvas->transform().SetPositionAndRotation({0.0f, 0.0f, -20.0f}, Quaternion::Euler({0.0f, 180.0f, 0.0f}));
    fixture.harness.frames(1);
    fixture.Click(onButton);
    EXPECT_EQ(fixture.clicks, 0);
}

}  // namespace
