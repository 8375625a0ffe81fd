// The day/night switcher's costs. Targets: a state change with 5,000 registered lightmapped renderers (blocks
// rebuilt, renderers re-bound, sky pair) under 1 ms; the switcher's frame inside a quarter under 5 µs.
#include <benchmark/benchmark.h>

#include <memory>

#include "EngineHarness.h"
#include "platform/game_object.h"
#include "platform/material.h"
#include "platform/mesh_renderer.h"
#include "platform/rendering.h"
#include "platform/shader.h"
#include "platform/texture.h"
#include "world/lighting/DayNightManagerHD.h"
#include "world/lighting/LightMapGlobalSwitcherHD.h"
#include "world/lighting/SetLightmapsManually.h"

namespace {

// Makes the frame step callable from the benchmark loop, so a switcher update is timed without the
// engine's frame around it.
class TimedSwitcher : public LightMapGlobalSwitcherHD {
public:
    using LightMapGlobalSwitcherHD::Update;
};

std::shared_ptr<Texture2D> Map()
{
    return std::make_shared<Texture2D>(4, 4, TextureFormat::RGBA32, false);
}

// A scene of lightmapped cubes sharing one mesh, with a switcher holding the replacement maps.
// Run-wide state is reset on the way in and on the way out, because the day/night state and clock
// are static and would otherwise carry over from one benchmark to the next.
struct City {
    explicit City(int renderers)
    {
        ResetRunWideState();
        RenderWorld& world = RenderWorld::Install(harness.engine(), MakeNullRenderBackend());
        constexpr int kLightmaps = 8;
        std::vector<LightmapData> day;
        for (int i = 0; i < kLightmaps; ++i) day.push_back({Map(), nullptr});
        world.lightmaps().Append(1, day);
        auto sky = std::make_shared<Material>(std::make_shared<Shader>("Skybox/Cubemap"));
        for (const char* slot : {"_Cube1", "_Cube2", "_Cube3", "_Cube4"}) sky->SetTexture(slot, std::make_shared<Cubemap>(4));
        world.settings().skybox = sky;
        switcher = &harness.engine().CreateGameObject("Switcher").AddComponent<TimedSwitcher>();
        // Each list gets one map per lightmap, so an index from 0 to 7 has an entry in all three.
        for (int i = 0; i < kLightmaps; ++i) {
            switcher->afternoon_LightmapColor.push_back(Map());
            switcher->nightLightmapColor.push_back(Map());
            switcher->sunrise_LightmapColor.push_back(Map());
        }
        auto mesh = Mesh::CreatePrimitive(PrimitiveType::Cube);
        for (int i = 0; i < renderers; ++i) {
            GameObject& object = harness.engine().CreateGameObject("Lit");
            object.AddComponent<MeshFilter>().SetSharedMesh(mesh);
            // Spreads the renderers evenly over the eight maps: 5,000 of them put 625 on each.
            object.AddComponent<MeshRenderer>().SetLightmapIndex(i % kLightmaps);
            object.AddComponent<SetLightmapsManually>();
        }
        // Runs a frame before timing starts, which keeps the components' first-frame work out of
        // the measurement.
        harness.frames(1);
    }
    // The body runs before the members are destroyed, so the reset happens while the engine still
    // exists.
    ~City() { ResetRunWideState(); }

    EngineHarness harness;
    TimedSwitcher* switcher = nullptr;
};

void StateChangeWith5000Renderers(benchmark::State& state)
{
    City city(5000);
    int step = 0;
    for (auto _ : state) {
        // Cycles through the values 0 to 7 and back to 0, so each pass asks for a different state
        // from the pass before.
        DayNightManagerHD::ResetState(static_cast<DayNightManagerHD::DayNightState>(step++ % 8));
    }
}
BENCHMARK(StateChangeWith5000Renderers)->Unit(benchmark::kMicrosecond);

void FrameInsideAQuarter(benchmark::State& state)
{
    City city(100);
    DayNightManagerHD::ResetState(DayNightManagerHD::DayNightState::DayToAfternoon);
    for (auto _ : state) {
        city.switcher->Update();
        // Winds the clock back once it passes 50, so that a long run keeps measuring the same
        // quarter.
        if (DayNightManagerHD::currentTime > 50.0f) DayNightManagerHD::currentTime = 0.0f;
    }
}
BENCHMARK(FrameInsideAQuarter)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
