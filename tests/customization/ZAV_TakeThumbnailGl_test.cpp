// A miniature captured through the blur chain on the OpenGL backend carries the picture: the car and the
// background both show in it.
#include "customization/thumbnails/ZAV_TakeThumbnail.h"

#include <gtest/gtest.h>

#include "../platform/gl/GlFixture.h"
#include "platform/camera.h"
#include "platform/mesh_renderer.h"

// Draws a red cube on a blue background, requests a 256 by 128 capture with the blur shader
// assigned, and reads the result back from the GPU. The texture arrives through a callback, so
// frames have to run between the request and the read. A picture of one flat colour fails at least
// one of the two samples, unless it is strong in both red and blue.
TEST(ZAV_TakeThumbnailGl, ABlurredMiniatureReadBackIsNotOneColour)
{
    GlFixture gl;
    SKIP_WITHOUT_GL(gl);
    gl.AddCube({0.0f, 0.0f, 0.0f}, gl.NewMaterial("Unlit/Color", Color(1.0f, 0.1f, 0.1f, 1.0f)), 1.5f);
    Camera& camera = gl.AddCamera("ThumbCam", Color(0.1f, 0.1f, 0.9f, 1.0f));
    ZAV_TakeThumbnail& thumb = camera.gameObject().AddComponent<ZAV_TakeThumbnail>();
    thumb.BlurShader = gl.world->shaders().Find(ZAV_TakeThumbnail::kBlurShaderName);
    gl.harness.frames(1);
    thumb.InitRenderProperties(1024, 0);
    std::shared_ptr<RenderTexture> miniature;
    ASSERT_TRUE(thumb.TakeScreenshot([&](std::shared_ptr<RenderTexture> t) { miniature = std::move(t); }, 256, 128,
                                     RenderTextureFormat::ARGB32, 0));
    for (int i = 0; i < 4 && !miniature; ++i) gl.harness.frames(1);
    ASSERT_NE(miniature, nullptr);
    const std::vector<Color32> pixels = gl.ReadTarget(miniature);
    ASSERT_EQ(pixels.size(), 256u * 128u);
    // The index is row times width plus column: row 64, column 128 is the middle. Row 2, column 2
    // stays on the background whichever end the rows start from.
    const Color32 centre = pixels[64 * 256 + 128];
    const Color32 corner = pixels[2 * 256 + 2];
    EXPECT_GT(centre.r, 150) << "the cube in the middle";
    EXPECT_GT(corner.b, 150) << "the background at the edge";
}
