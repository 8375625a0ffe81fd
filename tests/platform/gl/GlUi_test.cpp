// The UI on the OpenGL backend: world-space canvases inside the scene, hidden where geometry stands in front,
// inline sprites of rich text in their tags' colours, text in the build's fonts within its measured line, and the
// shine band on an image.
#include <gtest/gtest.h>

#include "GlFixture.h"
#include "platform/resources.h"
#include "platform/sprite_asset.h"
#include "platform/ui_shine.h"
#include "platform/ui_toolkit.h"

namespace {

// These tests draw UI through the OpenGL backend into an off-screen capture and judge it by single
// pixels. Each one builds its scene with `GlFixture`, installs `UiSystem` on the engine, adds a
// camera with a dark blue clear colour and then calls `Capture`. The first test puts a canvas in
// the world between two cubes, while the others fill a 160 x 120 screen canvas with one label or
// image. Wherever nothing is drawn the clear colour must show, so it doubles as the proof that a
// graphic stays within its bounds.
const Color kUiClear{0.0f, 0.0f, 0.4f, 1.0f};
// The clear colour as it reads back: 0.4 x 255 = 102.
const Color32 kUiClear32{0, 0, 102, 255};
const Color32 kGreen32{0, 255, 0, 255};
const Color32 kRed32{255, 0, 0, 255};

// Canvas and panel are both 200 units wide, and the canvas's scale of 0.01 also applies to its
// child, so the image covers x and y from -1 to 1 in the plane z = 0.
Image& AddWorldPanel(Engine& engine, Color color)
{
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
    Camera& camera = gl.AddCamera("Main Camera", kUiClear, {0.0f, 0.0f, -3.0f});
    camera.gameObject().SetTag("MainCamera");
    AddWorldPanel(gl.engine(), Color::green());
    gl.AddCube({0.5f, 0.0f, -1.0f}, gl.NewMaterial("Unlit/Color", Color::red()), 0.4f);    // in front
    gl.AddCube({-0.5f, 0.0f, 1.0f}, gl.NewMaterial("Unlit/Color", Color::blue()), 0.4f);   // behind

    auto shot = gl.Capture();
    ASSERT_TRUE(shot);
    // Sample points are given in world space and projected through the test's own camera, so they
    // follow the camera's position. It dereferences `shot`, hence the assertion before it.
    const auto at = [&](const Vector3& world) {
        const Vector2 pixel = PixelOf(camera, world);
        return shot->GetPixel32(Mathf::RoundToInt(pixel.x), Mathf::RoundToInt(pixel.y));
    };
    // Seen from z = -3, the line to this cube's centre meets the panel's plane at x = 0.5 x 3/2 =
    // 0.75, still on the panel. Red therefore shows that depth decided, not that the panel was
    // missing here.
    EXPECT_TRUE(Near(at({0.5f, 0.0f, -1.0f}), kRed32)) << "the cube in front hides the canvas";
    // The line to the far cube crosses the panel at x = -0.5 x 3/4 = -0.375, so the panel has to
    // cover it.
    EXPECT_TRUE(Near(at({-0.5f, 0.0f, 1.0f}), kGreen32)) << "the canvas hides the cube behind it";
    EXPECT_TRUE(Near(at({0.0f, 0.7f, 0.0f}), kGreen32));
    EXPECT_TRUE(Near(shot->GetPixel32(2, 2), kUiClear32)) << "nothing outside the canvas";
}

TEST(GlInlineSprite, ShowsItsSpriteInTheTagsColour)
{
    GlFixture gl;
    SKIP_WITHOUT_GL(gl);
    UiSystem::Install(gl.engine(), *gl.world);
    gl.AddCamera("Main Camera", kUiClear);
    // A sheet of two cells: black, then white; the tag picks the white one and tints it.
    auto sheet = std::make_shared<Texture2D>(2, 1, TextureFormat::RGBA32, false);
    sheet->SetPixel32(0, 0, {0, 0, 0, 255});
    sheet->SetPixel32(1, 0, {255, 255, 255, 255});
    sheet->Apply();
    auto atlas = std::make_shared<SpriteAsset>("SpriteAtlas");
    atlas->Add("dark", Sprite::Create(sheet, Rect(0, 0, 1, 1)));
    atlas->Add("light", Sprite::Create(sheet, Rect(1, 0, 1, 1)));
    // The name registered here must equal the one quoted in the label's tag, which is how the text
    // finds its sheet.
    Resources::Of(gl.engine()).Register("SpriteAtlas", atlas);
    GameObject& canvas = gl.engine().CreateGameObject("Canvas");
    canvas.AddComponent<RectTransform>();
    canvas.AddComponent<Canvas>();
    GameObject& labelObject = gl.engine().CreateGameObject("Label", canvas.transform());
    labelObject.AddComponent<RectTransform>().SetSizeDelta({160.0f, 120.0f});
    Text& label = labelObject.AddComponent<Text>();
    label.SetFontSize(80.0f);   // the sprite is an 80-pixel square at the top left
    label.SetText("<sprite=\"SpriteAtlas\" index=1 color=#FFC400>");

    auto shot = gl.Capture();
    ASSERT_TRUE(shot);
    // FFC400 is 255, 196, 0, and white takes the tint unchanged. The black cell would not give
    // this colour, so a wrong index fails here too.
    EXPECT_TRUE(Near(shot->GetPixel32(40, 75), {255, 196, 0, 255}));
    EXPECT_TRUE(Near(shot->GetPixel32(140, 10), kUiClear32));
}

// A full-screen canvas in screen pixels (160 x 120) with one child filling it.
GameObject& FullScreenChild(GlFixture& gl, const std::string& name)
{
    UiSystem::Install(gl.engine(), *gl.world);
    gl.AddCamera("Main Camera", kUiClear);
    GameObject& canvas = gl.engine().CreateGameObject("Canvas");
    canvas.AddComponent<RectTransform>();
    canvas.AddComponent<Canvas>();
    GameObject& child = gl.engine().CreateGameObject(name, canvas.transform());
    child.AddComponent<RectTransform>().SetSizeDelta({160.0f, 120.0f});
    return child;
}

TEST(GlText, DrawsLatinAndFallbackGlyphsInsideTheMeasuredLine)
{
    GlFixture gl;
    SKIP_WITHOUT_GL(gl);
    Text& label = FullScreenChild(gl, "Label").AddComponent<Text>();
    label.SetFontSize(20.0f);
    label.SetText("Garage 日本語");
    // The same size as the label's font, so the measurement describes the line that is drawn.
    const float width = label.MeasureAt(20.0f, 0.0f).x;
    // Leaves at least nine columns to the right of the text for the last check; with a wider line
    // that check could scan nothing and still pass.
    ASSERT_LT(width, 150.0f);
    auto shot = gl.Capture();
    ASSERT_TRUE(shot);
    // Counts bright pixels in columns x0 up to but not including x1, within the 30 rows that hold
    // the line. The clear colour has no red, so the red channel alone tells text from background.
    const auto lit = [&](int x0, int x1) {
        int count = 0;
        for (int y = 90; y < 120; ++y) {
            for (int x = x0; x < x1; ++x) count += shot->GetPixel32(x, y).r > 128 ? 1 : 0;
        }
        return count;
    };
    const int end = static_cast<int>(width);
    EXPECT_GT(lit(0, end / 2), 20) << "the Latin word";
    EXPECT_GT(lit(end - 55, end), 40) << "the Japanese word, from the fallback font";
    // `end` is the width rounded down, so the two spare columns allow for the lost fraction and a
    // softened glyph edge.
    EXPECT_EQ(lit(end + 2, 160), 0) << "nothing beyond the measured width";
}

TEST(GlShine, LightsTheImageAlongItsBandOnly)
{
    GlFixture gl;
    SKIP_WITHOUT_GL(gl);
    GameObject& icon = FullScreenChild(gl, "Icon");
    icon.AddComponent<Image>().SetColor(Color(0.5f, 0.0f, 0.0f, 1.0f));
    ShineEffect& shine = icon.AddComponent<ShineEffect>();
    // With playback off, the band is expected where `location` puts it, whenever the frame is
    // captured.
    shine.playing = false;
    shine.location = 0.5f;
    shine.width = 0.25f;
    shine.softness = 0.0f;
    shine.brightness = 1.0f;
    auto shot = gl.Capture();
    ASSERT_TRUE(shot);
    // The image has no green or blue, so white here means the shine adds light; scaling the
    // image's colour could not produce it.
    EXPECT_TRUE(Near(shot->GetPixel32(80, 60), {255, 255, 255, 255})) << "the band's middle";
    // 0.5 x 255 rounds to 128. This sample and the next lie 70 pixels to either side of the
    // middle, so a band that spreads either way is noticed.
    EXPECT_TRUE(Near(shot->GetPixel32(10, 60), {128, 0, 0, 255})) << "outside the band";
    EXPECT_TRUE(Near(shot->GetPixel32(150, 60), {128, 0, 0, 255}));
}

}  // namespace
