/*
 * Checks what ends up in render textures and textures by reading their pixels back on the null
 * backend. Content reaches a target through a camera, a clear or a blit; ReadPixels then copies
 * from the active render texture into a Texture2D, so the target has to be made active first. The
 * other tests cover screen capture, the pool of temporary targets and the pixel rules of Texture2D
 * and Sprite.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"

namespace {

struct Targets : ::testing::Test, RenderFixture {
    // Copies the whole target into a texture of the same size, with alpha kept. It leaves no
    // render texture active, so a caller that needs the target active afterwards must set it
    // again.
    Texture2D ReadAll(const std::shared_ptr<RenderTexture>& target)
    {
        Texture2D read(target->width(), target->height(), TextureFormat::RGBA32, false);
        world->SetActiveRenderTexture(target);
        EXPECT_TRUE(world->ReadPixels(read, Rect(0, 0, static_cast<float>(target->width()),
                                                 static_cast<float>(target->height())), 0, 0));
        world->SetActiveRenderTexture(nullptr);
        read.Apply();
        return read;
    }
};

}  // namespace

TEST_F(Targets, CameraClearsItsTargetToTheBackgroundColour)
{
    struct Case {
        CameraClearFlags flags;
        Rect viewport;
        Color32 inside;
        Color32 outside;   // a pixel outside the viewport rectangle
    };
    // Blue equals the background colour set below. Fully transparent black is what a new target
    // holds where nothing has cleared it.
    const Color32 blue{0, 0, 255, 255}, none{0, 0, 0, 0};
    // Skybox falls back to the background colour here, as the scene sets up no sky. Depth and
    // Nothing leave the colour untouched. The last row clears only the left half.
    const Case cases[] = {
        {CameraClearFlags::SolidColor, {0, 0, 1, 1}, blue, blue},
        {CameraClearFlags::Skybox, {0, 0, 1, 1}, blue, blue},
        {CameraClearFlags::Depth, {0, 0, 1, 1}, none, none},
        {CameraClearFlags::Nothing, {0, 0, 1, 1}, none, none},
        {CameraClearFlags::SolidColor, {0, 0, 0.5f, 1}, blue, none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.flags));
        // A scene per row gives each its own camera and target, so no earlier clear can show
        // through.
        RenderFixture scene;
        Camera& camera = scene.AddCamera("Camera");
        auto target = std::make_shared<RenderTexture>(16, 8, 24);
        camera.SetTargetTexture(target);
        camera.SetClearFlags(c.flags);
        camera.SetBackgroundColor({0, 0, 1, 1});
        camera.SetRect(c.viewport);
        scene.harness.frames(1);
        EXPECT_TRUE(target->IsCreated());
        Texture2D read(16, 8);
        scene.world->SetActiveRenderTexture(target);
        ASSERT_TRUE(scene.world->ReadPixels(read, Rect(0, 0, 16, 8), 0, 0));
        // On the 16 pixel wide target the half viewport ends at x = 8: pixel (1, 1) lies inside it
        // and (14, 6) outside.
        EXPECT_TRUE(SameColor32(read.GetPixel32(1, 1), c.inside));
        EXPECT_TRUE(SameColor32(read.GetPixel32(14, 6), c.outside));
    }
}

TEST_F(Targets, ReadBackFollowsClearsBlitsAndRelease)
{
    auto target = std::make_shared<RenderTexture>(4, 4, 0);
    world->SetActiveRenderTexture(target);
    // Clear works on the active target, while Blit further down is told its destination and does
    // not depend on ReadAll having reset the active one.
    world->Clear(true, true, Color{1, 0, 0, 1});
    EXPECT_TRUE(SameColor32(ReadAll(target).GetPixel32(3, 3), Color32{255, 0, 0, 255}));

    // A 2 x 2 texture blitted over 4 x 4 scales by nearest pixel; rows run upwards from the bottom.
    auto pattern = std::make_shared<Texture2D>(2, 2, TextureFormat::RGBA32, false);
    pattern->SetPixel32(0, 0, {10, 0, 0, 255});
    pattern->SetPixel32(1, 0, {20, 0, 0, 255});
    pattern->SetPixel32(0, 1, {30, 0, 0, 255});
    pattern->SetPixel32(1, 1, {40, 0, 0, 255});
    pattern->Apply();
    world->Blit(*pattern, target.get());
    const Texture2D read = ReadAll(target);
    // Each target coordinate is halved and rounded down: (3, 0) reads source (1, 0) = 20, (1, 3)
    // reads (0, 1) = 30 and (2, 2) reads (1, 1) = 40.
    EXPECT_EQ(read.GetPixel32(0, 0).r, 10);
    EXPECT_EQ(read.GetPixel32(3, 0).r, 20);
    EXPECT_EQ(read.GetPixel32(1, 3).r, 30);
    EXPECT_EQ(read.GetPixel32(2, 2).r, 40);

    auto copy = std::make_shared<RenderTexture>(4, 4, 0);
    world->Blit(*target, copy.get());
    EXPECT_EQ(ReadAll(copy).GetPixel32(3, 0).r, 20);

    target->Release();
    EXPECT_FALSE(target->IsCreated());
    // A released target can still be read: ReadAll expects success and gets zeros, not the old
    // pixels.
    EXPECT_TRUE(SameColor32(ReadAll(target).GetPixel32(0, 0), Color32{0, 0, 0, 0}));
}

TEST_F(Targets, ReadPixelsRefusesRectanglesThatDoNotFit)
{
    auto target = std::make_shared<RenderTexture>(8, 8, 0);
    world->SetActiveRenderTexture(target);
    Texture2D small(4, 4);
    struct Case {
        Rect source;
        int x, y;
        bool accepted;
    };
    // Both ends must fit. Source x 5 + 4 = 9 passes the target's 8 pixels, -1 starts before it,
    // and writing 2 pixels from x = 3 reaches 5 in a texture 4 wide.
    const Case cases[] = {
        {{0, 0, 4, 4}, 0, 0, true},  {{4, 4, 4, 4}, 0, 0, true},  {{5, 0, 4, 4}, 0, 0, false},
        {{-1, 0, 4, 4}, 0, 0, false}, {{0, 0, 2, 2}, 2, 2, true}, {{0, 0, 2, 2}, 3, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source.ToString());
        EXPECT_EQ(world->ReadPixels(small, c.source, c.x, c.y), c.accepted);
    }
    EXPECT_TRUE(engine().log().Contains("out of bounds"));
}

TEST_F(Targets, ScreenReadBackAndCapture)
{
    Camera& camera = AddCamera("Camera");
    camera.SetClearFlags(CameraClearFlags::SolidColor);
    camera.SetBackgroundColor({0, 1, 0, 1});
    world->screen().SetSize(64, 32);
    std::shared_ptr<Texture2D> shot;
    // The callback delivers the picture while the next frame runs, so `shot` stays null until then
    // and has to outlive that frame.
    world->CaptureScreen([&shot](std::shared_ptr<Texture2D> texture) { shot = std::move(texture); });
    harness.frames(1);
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->width(), 64);
    EXPECT_EQ(shot->height(), 32);
    EXPECT_EQ(shot->format(), TextureFormat::RGB24);
    EXPECT_TRUE(SameColor32(shot->GetPixel32(10, 10), Color32{0, 255, 0, 255}));
}

TEST_F(Targets, TemporariesAreReusedAndFreedWhenIdle)
{
    auto first = world->GetTemporary(32, 32);
    world->ReleaseTemporary(first);
    auto again = world->GetTemporary(32, 32);
    // The released target comes back for the same size. It is then in use again, so the next
    // request has to create a second one.
    EXPECT_EQ(again, first);
    auto other = world->GetTemporary(32, 32);
    EXPECT_NE(other, first);
    EXPECT_EQ(world->temporaryCount(), 2);
    world->ReleaseTemporary(again);
    world->ReleaseTemporary(other);
    // One frame more than the idle limit, so both released targets are past it.
    harness.frames(RenderWorld::kTemporaryIdleFrames + 1);
    EXPECT_EQ(world->temporaryCount(), 0);
    // The pool has let go, but `first` still holds the object; only its pixel storage is gone.
    EXPECT_FALSE(first->IsCreated());
}

TEST(Texture, PixelsByFormat)
{
    Texture2D rgb(2, 2, TextureFormat::RGB24);
    rgb.SetPixel(0, 0, Color{0.5f, 0.25f, 1.0f, 0.0f});
    // 0.5 x 255 = 127.5, rounded up to 128.
    EXPECT_EQ(rgb.GetPixel32(0, 0).r, 128);
    EXPECT_EQ(rgb.GetPixel32(0, 0).a, 255);   // no alpha channel
    // SetPixel changes only the editable copy; the applied pixels appear with Apply.
    EXPECT_TRUE(rgb.appliedPixels().empty());
    rgb.Apply();
    EXPECT_EQ(rgb.appliedPixels().size(), 4u);
    // Three colours cannot fill 2 x 2 pixels, so the call is refused.
    EXPECT_FALSE(rgb.SetPixels(std::vector<Color>(3)));
    rgb.SetPixel(5, 5, Color::white());   // outside: ignored
    // Clamping or wrapping (5, 5) would both land on this corner, so its zero shows that the write
    // was dropped.
    EXPECT_EQ(rgb.GetPixel32(1, 1).r, 0);
    // Level sizes 2 x 2 and 1 x 1.
    EXPECT_EQ(rgb.mipmapCount(), 2);
    // The rectangle runs to x = 150 on a texture 100 wide, so its width is cut to 50; in texture
    // coordinates that is 50 / 100 = 0.5 for both start and width.
    auto sprite = Sprite::Create(std::make_shared<Texture2D>(100, 50), Rect(50, 0, 100, 50), {0, 0});
    EXPECT_EQ(sprite->rect(), Rect(50, 0, 50, 50));   // clipped to the texture
    EXPECT_EQ(sprite->uvRect(), Rect(0.5f, 0.0f, 0.5f, 1.0f));
}
