// Mission entry-point costs. Target on one core, null backend: one frame of the three entry-point billboards,
// each turned to the car and eased to its distance scale, with the car driving past, well inside the frame budget
// the guidance frame leaves (the two together under 20 us).
#include <benchmark/benchmark.h>

#include <vector>

#include "GameHarness.h"
#include "platform/transform.h"
#include "tutorial/missions/MissionEntryPointVisualCanvas.h"

static void BM_ThreeEntryPointBillboardsFrame(benchmark::State& state)
{
    GameHarness harness;
    Engine& engine = harness.engine();
    GameObject& car = engine.CreateGameObject("Car");
    const Vector3 places[] = {{45.0f, 0.0f, 0.0f}, {-60.0f, 0.0f, 30.0f}, {90.0f, 0.0f, -80.0f}};
    // Built as a template, so that the billboard wakes with its content in place.
    engine.RegisterTemplate("Billboard", [](GameObject& root) {
        GameObject& content = root.engine().CreateGameObject("CanvasContent", root.transform());
        content.transform().SetLocalPosition({0.0f, 5.5f, 0.0f});
        root.AddComponent<MissionEntryPointVisualCanvas>().CanvasContent = content;
    });
    std::vector<MissionEntryPointVisualCanvas*> billboards;
    for (const Vector3& at : places) {
        InstantiateParams params;
        params.position = at;
        auto* canvas = engine.Instantiate("Billboard", params)->GetComponent<MissionEntryPointVisualCanvas>();
        canvas->player = car;
        billboards.push_back(canvas);
    }
    harness.frames(2);
    float x = -100.0f;
    for (auto _ : state) {
        x = x > 100.0f ? -100.0f : x + 0.5f;
        car.transform().SetPosition({x, 0.0f, -1.75f});
        harness.frames(1);
    }
    if (!billboards[0]->MimicRef) state.SkipWithError("the billboard woke without its content");
}
BENCHMARK(BM_ThreeEntryPointBillboardsFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
