// World-space canvases on the OpenGL backend: drawn inside the scene, hidden where geometry stands in front.
#include <gtest/gtest.h>

#include "GlFixture.h"
#include "platform/ui_toolkit.h"

namespace {

// A green world-space panel is set between a red cube nearer the camera and a blue one farther
// away, and the captured frame is read at points projected through that camera. Red must win over
// the panel and the panel over blue, which holds only if the canvas takes part in the scene's
// depth order. A corner pixel checks that the clear colour survives outside the panel.
const Color kClear{0.0f, 0.0f, 0.4f, 1.0f};
const Color32 kClear32{0, 0, 102, 255};
const Color32 kGreen32{0, 255, 0, 255};
const Color32 kRed32{255, 0, 0, 255};

Image& AddWorldPanel(Engine& engine, Color color)
{
    // The canvas goes first because the panel is parented to its transform and takes its scale:
    // 200 x 0.01 gives a panel 2 units wide.
    GameObject& canvas = engine.CreateGameObject("Billboard");
    canvas.AddComponent<RectTransform>().SetSizeDelta({200.0f, 200.0f});
    canvas.AddComponent<Canvas>().SetRenderMode(RenderMode::WorldSpace);
    canvas.transform().SetLocalScale({0.01f, 0.01f, 0.01f});   // 2 m x 2 m at the origin
    GameObject& panel = engine.CreateGameObject("Panel", canvas.transform());
    panel.AddComponent<RectTransform>().SetSizeDelta({200.0f, 200.0f});
    Image& image = panel.AddComponent<Image>();
    image.SetColor(color);
    return image;
}

Vector2 PixelOf(const Camera& camera, const Vector3& world)
{
    return Vector2(camera.WorldToScreenPoint(world));
}

TEST(GlWorldCanvas, DrawsInTheSceneBehindWhatStandsInFrontOfIt)
{
    GlFixture gl;
    SKIP_WITHOUT_GL(gl);
    UiSystem::Install(gl.engine(), *gl.world);
    Camera& camera = gl.AddCamera("Main Camera", kClear, {0.0f, 0.0f, -3.0f});
    camera.gameObject().SetTag("MainCamera");
    AddWorldPanel(gl.engine(), Color::green());
    gl.AddCube({0.5f, 0.0f, -1.0f}, gl.NewMaterial("Unlit/Color", Color::red()), 0.4f);    // in front
    gl.AddCube({-0.5f, 0.0f, 1.0f}, gl.NewMaterial("Unlit/Color", Color::blue()), 0.4f);   // behind

    auto shot = gl.Capture();
    ASSERT_TRUE(shot);
    // Must run after `shot` has been asserted, since it dereferences it.
    const auto at = [&](const Vector3& world) {
        const Vector2 pixel = PixelOf(camera, world);
        return shot->GetPixel32(Mathf::RoundToInt(pixel.x), Mathf::RoundToInt(pixel.y));
    };
    EXPECT_TRUE(Near(at({0.5f, 0.0f, -1.0f}), kRed32)) << "the cube in front hides the canvas";
    EXPECT_TRUE(Near(at({-0.5f, 0.0f, 1.0f}), kGreen32)) << "the canvas hides the cube behind it";
    // A point on the panel at x = 0, between the two cubes, where neither should be in the way.
    EXPECT_TRUE(Near(at({0.0f, 0.7f, 0.0f}), kGreen32));
    EXPECT_TRUE(Near(shot->GetPixel32(2, 2), kClear32)) << "nothing outside the canvas";
}

}  // namespace
