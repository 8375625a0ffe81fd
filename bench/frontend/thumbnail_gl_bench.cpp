// One garage miniature captured on the OpenGL backend from a 1920-wide render: the camera draws a small scene
// into its 1920 x 960 target, the blur chain shrinks and softens it into the 256 x 128 capture texture, and the
// device is finished. Run on a display, e.g. under Xvfb:
//   tests/harness/with_display.sh build/release/bench/frontend_thumbnail_gl_bench
// Target: under 4 ms per capture (on a graphics card; Mesa's software rasteriser is slower).
#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include "EngineHarness.h"
#include "customization/thumbnails/ZAV_TakeThumbnail.h"
#include "platform/camera.h"
#include "platform/material.h"
#include "platform/mesh_renderer.h"
#include "platform/rendering.h"
#include "platform/window.h"

namespace {
void BM_Capture1920WithBlurChain(benchmark::State& state)
{
    WindowSettings settings;
    settings.width = 320;
    settings.height = 180;
    settings.hidden = true;
    settings.vSync = false;
    std::string whyNot;
    std::unique_ptr<Window> window = MakeSdlWindow(settings, whyNot);
    std::unique_ptr<RenderBackend> backend = window ? MakeGlRenderBackend(*window, whyNot) : nullptr;
    if (!backend) {
        state.SkipWithError(("no OpenGL display: " + whyNot).c_str());
        return;
    }
    EngineHarness harness;
    RenderWorld& world = RenderWorld::Install(harness.engine(), std::move(backend));
    window->Attach(&harness.engine(), &world.screen());
    GameObject& cube = harness->CreateGameObject("Car");
    cube.AddComponent<MeshFilter>().SetSharedMesh(Mesh::CreatePrimitive(PrimitiveType::Cube));
    auto paint = std::make_shared<Material>(world.shaders().Find("Standard"));
    paint->SetColor(Color(0.1f, 0.2f, 0.8f, 1.0f));
    cube.AddComponent<MeshRenderer>().SetSharedMaterial(paint);
    GameObject& lens = harness->CreateGameObject("ThumbCam");
    lens.transform().SetPosition({0.0f, 0.5f, -3.0f});
    Camera& camera = lens.AddComponent<Camera>();
    camera.SetClearFlags(CameraClearFlags::SolidColor);
    camera.SetEnabled(false);
    ZAV_TakeThumbnail& thumb = lens.AddComponent<ZAV_TakeThumbnail>();
    thumb.BlurShader = world.shaders().Find(ZAV_TakeThumbnail::kBlurShaderName);
    harness.frames(1);
    thumb.InitRenderProperties(1920, 0);
    for (auto _ : state) {
        bool delivered = false;
        thumb.TakeScreenshot([&delivered](std::shared_ptr<RenderTexture>) { delivered = true; }, 256, 128,
                             RenderTextureFormat::ARGB32, 0);
        camera.Render();
        glFinish();
        state.PauseTiming();
        while (!delivered) harness.frames(1);
        thumb.FreeAllExceptLast();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Capture1920WithBlurChain)->Unit(benchmark::kMillisecond);
}  // namespace

BENCHMARK_MAIN();
