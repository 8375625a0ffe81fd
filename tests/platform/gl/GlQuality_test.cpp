// What the quality settings change in the OpenGL backend's picture: a smaller screen resolution drawn at its size
// in a window that keeps its own, anti-aliasing samples for cameras that allow them, and the first mip level.
#include <gtest/gtest.h>

#include <SDL.h>

#include "GlFixture.h"
#include "platform/input.h"

namespace {

int PartlyCoveredPixels(const std::vector<Color32>& pixels)
{
    int partial = 0;
    for (const Color32& pixel : pixels) partial += pixel.r > 24 && pixel.r < 231 ? 1 : 0;
    return partial;
}

// A white cube turned about the view axis, so its edges cross pixels at a slant.
void AddSlantedCube(GlFixture& gl)
{
    MeshRenderer& cube = gl.AddCube({0, 0, 0}, gl.NewMaterial("Unlit/Color", Color::white()), 1.5f);
    cube.transform().SetEulerAngles({0.0f, 0.0f, 27.0f});
}

}  // namespace

TEST(GlQuality, ASmallerResolutionIsDrawnAtItsSizeAndTheWindowKeepsItsOwn)
{
    GlFixture gl;
    auto pointer = std::make_unique<ScriptedInputBackend>();
    ScriptedInputBackend* script = pointer.get();
    Input& input = Input::Install(gl.engine(), std::move(pointer));
    if (!gl.Open(1280, 720)) GTEST_SKIP() << "no OpenGL 3.3 display: " << gl.whyNot;
    gl.AddCamera("Camera", Color::black());
    AddSlantedCube(gl);
    gl.world->screen().SetResolution(640, 360, false);
    gl.window->PumpEvents();
    SDL_Delay(50);   // a resize, were one asked for, would arrive asynchronously
    gl.window->PumpEvents();
    gl.harness.frames(1);
    EXPECT_EQ(gl.window->width(), 1280);
    EXPECT_EQ(gl.window->height(), 720);
    EXPECT_EQ(gl.world->screen().width(), 640);
    EXPECT_EQ(gl.world->screen().height(), 360);
    const std::vector<Color32> drawn = gl.world->backend().ReadPixels(nullptr, Rect(0, 0, 1280, 720));
    EXPECT_EQ(drawn.size(), 640u * 360u) << "the picture is 640 x 360";
    EXPECT_TRUE(Near(drawn[180 * 640 + 320], {255, 255, 255, 255})) << "the cube is in the middle of it";
    const auto shot = gl.Capture();
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->width(), 640);
    script->MoveMouse({1000, 100});
    gl.harness.frames(1);
    EXPECT_EQ(Vector2(input.mousePosition()), Vector2(500, 50)) << "the pointer in screen pixels";
}

TEST(GlQuality, CamerasThatAllowItDrawWithTheAntiAliasingSamples)
{
    struct Case {
        int samples;
        bool cameraAllows;
        bool smoothEdges;
    };
    for (const Case& c : {Case{1, true, false}, Case{4, false, false}, Case{4, true, true}}) {
        GlFixture gl;
        SKIP_WITHOUT_GL(gl);
        gl.AddCamera("Camera", Color::black()).SetAllowMSAA(c.cameraAllows);
        AddSlantedCube(gl);
        gl.world->quality().antiAliasing = c.samples;
        gl.harness.frames(1);
        const std::vector<Color32> drawn = gl.world->backend().ReadPixels(nullptr, Rect(0, 0, 160, 120));
        SCOPED_TRACE(testing::Message() << c.samples << " samples, camera allows " << c.cameraAllows);
        EXPECT_TRUE(Near(drawn[60 * 160 + 80], {255, 255, 255, 255}));
        if (c.smoothEdges) {
            EXPECT_GT(PartlyCoveredPixels(drawn), 40) << "the slanted edges blend";
        } else {
            EXPECT_EQ(PartlyCoveredPixels(drawn), 0) << "one sample: every pixel is in or out";
        }
    }
}

// A 4 x 4 checker whose smaller mip levels are all grey: drawn from level 0 it stays black and white, from
// level 1 on it is grey.
TEST(GlQuality, TheTextureLimitIsTheFirstMipLevelDrawnFrom)
{
    GlFixture gl;
    SKIP_WITHOUT_GL(gl);
    gl.AddCamera("Camera", Color::black());
    auto checker = std::make_shared<Texture2D>(4, 4, TextureFormat::RGBA32, true);
    checker->SetFilterMode(FilterMode::Point);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            const std::uint8_t value = (x + y) % 2 == 0 ? 255 : 0;
            checker->SetPixel32(x, y, {value, value, value, 255});
        }
    }
    checker->Apply();
    auto copy = std::make_shared<RenderTexture>(4, 4, 0);
    for (const int limit : {0, 1, 0}) {
        gl.world->quality().masterTextureLimit = limit;
        gl.harness.frames(1);
        gl.world->Blit(*checker, copy.get());
        const std::vector<Color32> blitted = gl.ReadTarget(copy);
        SCOPED_TRACE(testing::Message() << "limit " << limit);
        if (limit == 0) {
            EXPECT_EQ(blitted[0].r, 255);
            EXPECT_EQ(blitted[1].r, 0);
        } else {
            EXPECT_NEAR(blitted[0].r, 128, 2);
            EXPECT_NEAR(blitted[1].r, 128, 2);
        }
    }
}
