// World-space canvas costs on the null backend. Target on one core: a frame of 12 billboard canvases (a panel,
// an icon and a label each) seen by two cameras under 0.5 ms.
#include <benchmark/benchmark.h>

#include "EngineHarness.h"
#include "HeadlessDevices.h"
#include "platform/ui_toolkit.h"

namespace {

// Builds one billboard as a root canvas with three child graphics. The caller gives only the
// position; sizes and scale are the same for each billboard.
void AddBillboard(Engine& engine, Vector3 position)
{
    GameObject& canvas = engine.CreateGameObject("Billboard");
    canvas.AddComponent<RectTransform>().SetSizeDelta({300.0f, 200.0f});
    canvas.AddComponent<Canvas>().SetRenderMode(RenderMode::WorldSpace);
    canvas.AddComponent<GraphicRaycaster>();
    canvas.transform().SetPosition(position);
    // Scales canvas units down to world units: 300 by 200 at 0.02 gives a board 6 wide and 4 high.
    canvas.transform().SetLocalScale({0.02f, 0.02f, 0.02f});
    // The return type is spelled out because a lambda would otherwise deduce a plain GameObject
    // and return a copy; the callers need the created object itself to add their graphic to it.
    const auto child = [&engine, &canvas](const char* name, Vector2 size) -> GameObject& {
        GameObject& object = engine.CreateGameObject(name, canvas.transform());
        object.AddComponent<RectTransform>().SetSizeDelta(size);
        return object;
    };
    child("Panel", {300.0f, 200.0f}).AddComponent<Image>();
    child("Icon", {80.0f, 80.0f}).AddComponent<Image>();
    child("Label", {280.0f, 60.0f}).AddComponent<Text>().SetText("<b>Radar</b> 350 m");
}

}  // namespace

static void BM_WorldCanvasFrame(benchmark::State& state)
{
    EngineHarness engine;
    InstallHeadlessUi(engine.engine());
    // Both cameras stand at the same point, so they look at the same boards and the canvas work
    // per view is done twice a frame.
    for (const char* name : {"Main Camera", "Mirror"}) {
        GameObject& camera = engine->CreateGameObject(name);
        camera.transform().SetPosition({0.0f, 2.0f, -30.0f});
        camera.AddComponent<Camera>();
    }
    // Sets the boards in a row 5 apart: with 12 of them x runs from -30 to 25. Each is 6 wide, so
    // neighbours overlap by 1.
    for (int i = 0; i < state.range(0); ++i) AddBillboard(engine.engine(), {i * 5.0f - 30.0f, 3.0f, 10.0f});
    engine.frames(2);
    for (auto _ : state) engine->Frame(EngineHarness::kFrameSeconds);
    // Counts canvases per frame, not canvases per camera.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_WorldCanvasFrame)->Arg(12);

BENCHMARK_MAIN();
