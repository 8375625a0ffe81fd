// The OpenGL renderer on a scene of 2,000 mesh renderers (5 meshes, 50 materials) under one directional light,
// with a UI overlay of 200 items (150 images over 5 textures, 50 text labels). Run on a display, e.g. under Xvfb:
//   tests/harness/with_display.sh build/release/bench/gl_render_bench
// Counters per frame: submit_ms is the CPU time of the render pass (culling, sorting, batching and the GL calls,
// up to the end of the frame); backend_ms the part spent in the backend, prepare_ms the backend's own work
// (resolving, sorting and batching the items, without the GL calls); fps counts whole frames with the device
// finished (glFinish), so it includes the software rasteriser's work.
//
// Mesa's software renderer shades vertices on the thread that draws, so under Xvfb backend_ms includes the
// vertex work a graphics card would do: the "quads" variant (4 vertices per mesh) shows the submission cost
// itself, and BM_NullFrame the world's share (culling, sorting) with no device at all.
#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include <chrono>

#include "EngineHarness.h"
#include "platform/rendering.h"
#include "platform/window.h"

namespace {

using Clock = std::chrono::steady_clock;

// Times what the world asks of the device, and finishes the device's work at the end of each frame.
class TimedBackend final : public RenderBackend {
public:
    explicit TimedBackend(std::unique_ptr<RenderBackend> inner) : device(std::move(inner)) {}

    void BeginFrame(int width, int height) override
    {
        passStart = Clock::now();
        Timed([&] { device->BeginFrame(width, height); });
    }
    void DrawView(const CameraView& view, std::span<const DrawItem> items) override
    {
        Timed([&] { device->DrawView(view, items); });
    }
    void Clear(RenderTexture* target, const Rect& rect, bool clearColor, Color color, bool clearDepth) override
    {
        Timed([&] { device->Clear(target, rect, clearColor, color, clearDepth); });
    }
    void Blit(const Texture& source, RenderTexture* destination, const Rect& rect, const Material* material,
              int pass) override
    {
        Timed([&] { device->Blit(source, destination, rect, material, pass); });
    }
    void DrawFullScreenQuad(RenderTexture* target, const Material& material, int pass) override
    {
        Timed([&] { device->DrawFullScreenQuad(target, material, pass); });
    }
    void DrawOverlay(std::span<const OverlayItem> items) override
    {
        Timed([&] { device->DrawOverlay(items); });
    }
    std::vector<Color32> ReadPixels(const RenderTexture* target, const Rect& rect) override
    {
        return device->ReadPixels(target, rect);
    }
    void EndFrame() override
    {
        passSeconds += std::chrono::duration<double>(Clock::now() - passStart).count();
        device->EndFrame();
        glFinish();
        prepareMilliseconds += device->frameStats().prepareMilliseconds;
    }
    RenderBackendStats frameStats() const override { return device->frameStats(); }

    double backendSeconds = 0.0;
    double passSeconds = 0.0;
    double prepareMilliseconds = 0.0;

private:
    template <class Call>
    void Timed(Call call)
    {
        const auto start = Clock::now();
        call();
        backendSeconds += std::chrono::duration<double>(Clock::now() - start).count();
    }

    std::unique_ptr<RenderBackend> device;
    Clock::time_point passStart;
};

class FixedOverlay final : public OverlaySource {
public:
    std::vector<OverlayItem> items;
    void CollectOverlay(std::vector<OverlayItem>& out) override { out.insert(out.end(), items.begin(), items.end()); }
};

struct Scene {
    std::unique_ptr<Window> window;
    EngineHarness harness;
    TimedBackend* timed = nullptr;
    RenderWorld* world = nullptr;
    FixedOverlay overlay;
    std::vector<std::shared_ptr<Texture2D>> textures;
    std::string whyNot;

    bool Build(bool quadsOnly)
    {
        WindowSettings settings;
        settings.width = 1280;
        settings.height = 720;
        settings.vSync = false;
        settings.hidden = true;
        window = MakeSdlWindow(settings, whyNot);
        if (!window) return false;
        auto gl = MakeGlRenderBackend(*window, whyNot);
        if (!gl) return false;
        auto wrapped = std::make_unique<TimedBackend>(std::move(gl));
        timed = wrapped.get();
        world = &RenderWorld::Install(harness.engine(), std::move(wrapped));
        window->Attach(&harness.engine(), &world->screen());
        BuildWorld(quadsOnly);
        BuildOverlay();
        world->SetOverlaySource(&overlay);
        return true;
    }

    void BuildWorld(bool quadsOnly)
    {
        Engine& engine = harness.engine();
        GameObject& cameraObject = engine.CreateGameObject("Camera");
        cameraObject.transform().SetPosition({0, 20, -60});
        cameraObject.transform().SetRotation(Quaternion::Euler(15, 0, 0));
        Camera& camera = cameraObject.AddComponent<Camera>();
        camera.SetClearFlags(CameraClearFlags::SolidColor);
        camera.SetFarClipPlane(500);
        GameObject& sun = engine.CreateGameObject("Sun");
        sun.transform().SetRotation(Quaternion::Euler(50, -30, 0));
        Light& light = sun.AddComponent<Light>();
        light.SetType(LightType::Directional);

        const PrimitiveType kinds[] = {PrimitiveType::Cube, PrimitiveType::Sphere, PrimitiveType::Cylinder,
                                       PrimitiveType::Quad, PrimitiveType::Capsule};
        std::vector<std::shared_ptr<Mesh>> meshes;
        for (PrimitiveType kind : kinds) meshes.push_back(Mesh::CreatePrimitive(quadsOnly ? PrimitiveType::Quad : kind));
        for (int i = 0; i < 10; ++i) textures.push_back(Texture2D::Solid(Color::HSVToRGB(i / 10.0f, 0.5f, 1.0f), 8, 8));
        std::vector<std::shared_ptr<Material>> materials;
        for (int i = 0; i < 50; ++i) {
            auto material = std::make_shared<Material>(world->shaders().Find(i % 5 ? "Standard" : "Unlit/Texture"));
            material->SetColor(Color::HSVToRGB(i / 50.0f, 0.8f, 0.9f));
            material->SetMainTexture(textures[static_cast<std::size_t>(i % 10)]);
            materials.push_back(std::move(material));
        }
        for (int i = 0; i < 2000; ++i) {
            GameObject& object = engine.CreateGameObject("Thing");
            object.transform().SetPosition({static_cast<float>(i % 50) * 2.0f - 50.0f, 0.0f,
                                            static_cast<float>(i / 50) * 2.0f});
            object.AddComponent<MeshFilter>().SetSharedMesh(meshes[static_cast<std::size_t>(i % 5)]);
            object.AddComponent<MeshRenderer>().SetSharedMaterial(materials[static_cast<std::size_t>((i * 7) % 50)]);
        }
    }

    void BuildOverlay()
    {
        for (int i = 0; i < 200; ++i) {
            OverlayItem item;
            const float x = static_cast<float>(i % 20) * 60.0f, y = static_cast<float>(i / 20) * 60.0f + 40.0f;
            item.corners[0] = {x, y};
            item.corners[1] = {x, y + 50};
            item.corners[2] = {x + 56, y + 50};
            item.corners[3] = {x + 56, y};
            item.color = {1, 1, 1, 0.8f};
            if (i % 4 == 3) {
                item.text = "Label " + std::to_string(i);
                item.fontSize = 14;
                item.alignment = 4;
            } else {
                item.texture = textures[static_cast<std::size_t>((i / 30) % 5)].get();
            }
            overlay.items.push_back(std::move(item));
        }
    }
};

// One scene per variant for the whole run: the benchmark calls its function several times, and every window
// opened and closed again costs the display a connection that SDL and Mesa never give back. The scenes are left
// to the end of the process: torn down after main, the GL context would go before the resources drawn on it.
Scene& SceneFor(bool quadsOnly)
{
    static Scene* scenes[2] = {nullptr, nullptr};
    Scene*& scene = scenes[quadsOnly ? 1 : 0];
    if (!scene) {
        scene = new Scene;
        if (scene->Build(quadsOnly)) scene->harness.frames(3);   // uploads and text pictures happen before timing
    }
    return *scene;
}

void BM_GlFrame(benchmark::State& state)
{
    Scene& scene = SceneFor(state.range(0) == 1);
    if (!scene.timed) {
        state.SkipWithError(("no OpenGL 3.3 display: " + scene.whyNot).c_str());
        return;
    }
    scene.timed->backendSeconds = 0;
    scene.timed->passSeconds = 0;
    scene.timed->prepareMilliseconds = 0;
    const auto start = Clock::now();
    for (auto _ : state) scene.harness.frames(1);
    const double wall = std::chrono::duration<double>(Clock::now() - start).count();
    const double frames = static_cast<double>(state.iterations());
    state.counters["submit_ms"] = scene.timed->passSeconds / frames * 1000.0;
    state.counters["backend_ms"] = scene.timed->backendSeconds / frames * 1000.0;
    state.counters["prepare_ms"] = scene.timed->prepareMilliseconds / frames;
    state.counters["fps"] = frames / wall;
    state.counters["draw_calls"] = scene.world->backend().frameStats().drawCalls;
    state.counters["items"] = scene.world->lastFrameStats().drawItems;
}
BENCHMARK(BM_GlFrame)->ArgName("quads")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The same scene and overlay on the null backend: the render world's own CPU time per frame.
void BM_NullFrame(benchmark::State& state)
{
    Scene scene;
    RenderWorld& world = RenderWorld::Install(scene.harness.engine(), MakeNullRenderBackend());
    scene.world = &world;
    scene.BuildWorld(false);
    scene.BuildOverlay();
    world.SetOverlaySource(&scene.overlay);
    for (auto _ : state) scene.harness.frames(1);
    state.counters["items"] = world.lastFrameStats().drawItems;
}
BENCHMARK(BM_NullFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
