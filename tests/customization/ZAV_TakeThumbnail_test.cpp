// The miniature capture camera on the null backend: sizes, the pending-capture rule, delivery after the picture is written, the
// blur chain's work sizes and the texture buffer.
#include "customization/thumbnails/ZAV_TakeThumbnail.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "../platform/rendering/RenderFixture.h"
#include "platform/camera.h"
#include "platform/material.h"
#include "platform/mesh_renderer.h"
#include "platform/texture.h"

namespace {
// Exercises the capture component against a scene of one cube and a solid blue camera, with no
// real drawing behind it. The rig attaches the component, runs one frame and sets up the render
// target, so each test starts ready to request a capture. A request only registers a callback; the
// texture arrives while later frames run, which is why Capture steps frames until its local is
// filled. The later tests call the blur step and the texture buffer directly, without a capture.
struct ThumbnailRig : RenderFixture {
    explicit ThumbnailRig(bool withBlur)
    {
        AddCube("Car", {0.0f, 0.0f, 0.0f}, NewMaterial("Red", Color(1.0f, 0.0f, 0.0f, 1.0f)));
        Camera& camera = AddCamera("ThumbCam");
        camera.SetClearFlags(CameraClearFlags::SolidColor);
        camera.SetBackgroundColor(Color(0.0f, 0.0f, 1.0f, 1.0f));
        thumb = &camera.gameObject().AddComponent<ZAV_TakeThumbnail>();
        // Left unset, the shader makes the component deliver its capture without the blur chain.
        if (withBlur) thumb->BlurShader = world->shaders().Find(ZAV_TakeThumbnail::kBlurShaderName);
        harness.frames(1);
        thumb->InitRenderProperties(512, 0);
    }
    // Requests a capture and runs frames until it comes back (at most a few).
    std::shared_ptr<RenderTexture> Capture(int width, int height)
    {
        std::shared_ptr<RenderTexture> got;
        EXPECT_TRUE(thumb->TakeScreenshot([&](std::shared_ptr<RenderTexture> t) { got = std::move(t); }, width, height,
                                          RenderTextureFormat::ARGB32, 0));
        // Stops at the first delivery; after four frames without one the caller gets null.
        for (int i = 0; i < 4 && !got; ++i) harness.frames(1);
        return got;
    }
    std::vector<Color32> Pixels(RenderTexture& texture)
    {
        return backend->ReadPixels(&texture, Rect(0.0f, 0.0f, static_cast<float>(texture.width()),
                                                  static_cast<float>(texture.height())));
    }
    ZAV_TakeThumbnail* thumb = nullptr;
};
}  // namespace

// The height asked for does not count: a 615 by 252 request comes back as 615 by 307, half the
// width rounded down. The camera's own target follows the same rule, 512 giving 256.
TEST(ZAV_TakeThumbnail, CapturesAreWidthByHalfWidthAndCarryThePictureWithOrWithoutBlur)
{
    for (const bool withBlur : {true, false}) {
        SCOPED_TRACE(withBlur ? "blur" : "no blur shader");
        ThumbnailRig rig(withBlur);
        EXPECT_EQ(rig.thumb->GetCamera()->targetTexture()->name(), "ThumbCam_MRT");
        EXPECT_EQ(rig.thumb->GetCamera()->targetTexture()->width(), 512);
        EXPECT_EQ(rig.thumb->GetCamera()->targetTexture()->height(), 256);
        const std::shared_ptr<RenderTexture> texture = rig.Capture(615, 252);
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->width(), 615);
        EXPECT_EQ(texture->height(), 307);
        const std::vector<Color32> pixels = rig.Pixels(*texture);
        ASSERT_FALSE(pixels.empty());
        // The null backend draws the camera's background only: it must come through the chain.
        EXPECT_EQ(pixels[pixels.size() / 2].b, 255);
        EXPECT_EQ(pixels[pixels.size() / 2].r, 0);
        // The pending texture is cleared on delivery, which lets the next request in.
        EXPECT_EQ(rig.thumb->TargetTexture, nullptr);
    }
}

TEST(ZAV_TakeThumbnail, OneCaptureIsPendingAtATimeAndEveryRequestNeedsACallback)
{
    ThumbnailRig rig(true);
    int firstCalls = 0;
    int secondCalls = 0;
    // A request without a callback is refused and leaves nothing pending, so the next one
    // succeeds.
    EXPECT_FALSE(rig.thumb->TakeScreenshot(nullptr, 256, 128, RenderTextureFormat::ARGB32, 0));
    ASSERT_TRUE(rig.thumb->TakeScreenshot([&](auto) { ++firstCalls; }, 256, 128, RenderTextureFormat::ARGB32, 0));
    const std::shared_ptr<RenderTexture> pending = rig.thumb->TargetTexture;
    EXPECT_FALSE(rig.thumb->TakeScreenshot([&](auto) { ++secondCalls; }, 256, 128, RenderTextureFormat::ARGB32, 0));
    // The refused request must not swap the texture the first caller is waiting for.
    EXPECT_EQ(rig.thumb->TargetTexture, pending);
    rig.harness.frames(3);
    EXPECT_EQ(firstCalls, 1);
    EXPECT_EQ(secondCalls, 0);
    EXPECT_NE(rig.Capture(256, 128), nullptr) << "free again after delivery";
}

TEST(ZAV_TakeThumbnail, BlurChainOfA2048WideRenderRunsThroughTheDocumentedSizes)
{
    ThumbnailRig rig(true);
    // No capture runs here, so the material BlurPass draws with is set by hand.
    rig.thumb->BlurMaterial = std::make_shared<Material>(rig.thumb->BlurShader);
    RenderTexture source(2048, 1024, 0);
    std::shared_ptr<RenderTexture> work = rig.world->GetTemporary(2048 >> 3, 1024 >> 3);
    std::vector<std::pair<int, int>> sizes{{work->width(), work->height()}};
    // Level 0 is 256 by 128 and level 1 half of that. BlurPass replaces work with its output, so
    // the size is read again after each step: down at the second, back up at the last.
    const std::pair<int, int> steps[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};   // (pass, level)
    for (const auto& [pass, level] : steps) {
        rig.thumb->BlurPass(source, work, pass, level);
        sizes.emplace_back(work->width(), work->height());
    }
    const std::vector<std::pair<int, int>> expected{{256, 128}, {256, 128}, {128, 64}, {128, 64}, {256, 128}};
    EXPECT_EQ(sizes, expected);
}

TEST(ZAV_TakeThumbnail, TheBufferFreesOnlyItsOwnTexturesAndCanKeepTheNewest)
{
    ThumbnailRig rig(false);
    std::vector<std::shared_ptr<RenderTexture>> made;
    for (int i = 0; i < 3; ++i) made.push_back(rig.thumb->AddBuffer(64, 32, RenderTextureFormat::ARGB32));
    EXPECT_EQ(made[2]->name(), "ThumbCam_RenderTexture_AddBuffer_Function_Temporary_2");
    // Same size, but not from this buffer, so the count stays at 3.
    rig.thumb->FreeRenderTexture(std::make_shared<RenderTexture>(64, 32));
    EXPECT_EQ(rig.thumb->GetTextureCount(), 3);
    rig.thumb->FreeRenderTexture(made[0]);
    // Freeing the same texture twice counts once: 3 becomes 2, not 1.
    rig.thumb->FreeRenderTexture(made[0]);
    EXPECT_EQ(rig.thumb->GetTextureCount(), 2);
    // The new texture is numbered 3 although only two are left, so numbers are not reused after a
    // free.
    rig.thumb->AddBuffer(64, 32, RenderTextureFormat::ARGB32);
    rig.thumb->FreeAllExceptLast();
    ASSERT_EQ(rig.thumb->GetTextureCount(), 1);
    EXPECT_EQ(rig.thumb->TextureBuffer.front()->name(), "ThumbCam_RenderTexture_AddBuffer_Function_Temporary_3");
    // The test still holds this pointer, so the object lives on; the check shows that its texture
    // was released, not just dropped from the list.
    EXPECT_FALSE(made[1]->IsCreated());
}
