/*
 * Registers a developer-build scene that puts the benchmark pieces and a sample navigation page
 * under one canvas. The registration hands the scene system a builder, which runs when the scene
 * is built: it makes sure a frame-rate sampler exists, places the rig, wires two captions into the
 * bench component, and adds the page and its navigation manager.
 */
#include "content/testscenes/SilentBenchTestScene.h"

#include "content/testscenes/BenchmarkRig.h"
#include "content/ui/UiBuild.h"
#include "frame/BuildFlavour.h"
#include "platform/engine.h"
#include "platform/ui_text.h"
#include "ui/navigation/ExampleScreen.h"
#include "ui/navigation/UINavigationManager.h"
#include "world/quality/FPSMeasurement.h"
#include "world/quality/TestCompression.h"
#include "world/quality/TestSilentBench.h"

namespace {
void BuildSilentBenchScene(Engine& engine)
{
    // The passes read their frame rates from the sampler the first scene leaves running.
    if (!engine.FindObjectOfType<FPSMeasurement>()) engine.CreateGameObject("FPSMeasurement").AddComponent<FPSMeasurement>();
    GameObject* rig = engine.Instantiate(kBenchmarkRigTemplate);
    // The rig is optional: if the template yields no object, the rest of the scene is still built.
    if (rig) rig->transform().SetPosition({500.0f, 500.0f, 500.0f});
    GameObject& canvas = BuildSceneUiRoot(engine, "BenchCanvas", UiScaling::WithScreenSize).object;
    GameObject& results = engine.CreateGameObject("TestSilentBench", canvas.transform());
    Stretched(results);
    TestSilentBench& bench = results.AddComponent<TestSilentBench>();
    // The labels fill separate bands of the canvas height, 0.55 to 0.7 and 0.35 to 0.5, so they do
    // not overlap.
    bench.gpuText = Caption(results, "GPU", {0.05f, 0.55f}, {0.95f, 0.7f}, UiTheme::kTypeBody);
    bench.cpuText = Caption(results, "CPU", {0.05f, 0.35f}, {0.95f, 0.5f}, UiTheme::kTypeBody);
    engine.CreateGameObject("TestCompression").AddComponent<TestCompression>();
    GameObject& page = engine.CreateGameObject("ExampleScreen", canvas.transform());
    Stretched(page);
    page.AddComponent<ExampleScreen>();
    engine.CreateGameObject("NavigationManager", canvas.transform()).AddComponent<UINavigationManager>();
}
}  // namespace

void RegisterSilentBenchTestScene(Engine& engine)
{
    if (!IsDeveloperBuild()) return;
    engine.types().Register<ExampleScreen>();
    engine.scenes().RegisterScene(kSilentBenchTestSceneName, kSilentBenchTestSceneBuildIndex, BuildSilentBenchScene);
}
