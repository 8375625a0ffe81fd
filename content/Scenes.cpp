#include "content/Scenes.h"

#include "content/BenchmarkRig.h"
#include "content/PersistentManagers.h"
#include "frame/BenchmarkInitalizer.h"
#include "frame/InitializationControllerSceneLoader.h"
#include "frame/LV_LoadingManager.h"
#include "frame/ReloadGame.h"
#include "frame/Scenes.h"
#include "platform/engine.h"
#include "world/FPSMeasurement.h"

namespace {
constexpr int kReloadSceneBuildIndex = 29;

void BuildStart(Engine& engine)
{
    engine.CreateGameObject("FPSMeasurement").AddComponent<FPSMeasurement>();
    auto& bootstrap = engine.CreateGameObject("BenchmarkInitalizer").AddComponent<BenchmarkInitalizer>();
    bootstrap.PreStartPersistent = kPersistentManagersTemplate;
    bootstrap.benchmarkPrefab = kBenchmarkRigTemplate;
}

// The overlay's component sits above the parts it switches, so hiding them never stops its own routines.
void BuildLoading(Engine& engine)
{
    GameObject& root = engine.CreateGameObject("LV_LoadingManager");
    auto& overlay = root.AddComponent<LV_LoadingManager>();
    GameObject& parent = engine.CreateGameObject("LoadingCanvas", root.transform());
    overlay.parent = parent;
    overlay.standard = engine.CreateGameObject("Standard", parent.transform());
    overlay.screenshot = engine.CreateGameObject("Screenshot", parent.transform());
    overlay.loadingText = engine.CreateGameObject("LoadingText", parent.transform());
    engine.CreateGameObject("InitializationControllerSceneLoader").AddComponent<InitializationControllerSceneLoader>();
}

void BuildGarageMenu(Engine& engine)
{
    engine.CreateGameObject("GarageCarPosition");
}

void BuildReload(Engine& engine)
{
    engine.CreateGameObject("ReloadGame").AddComponent<ReloadGame>();
}

void Register(Engine& engine, Scenes scene, SceneBuilder builder)
{
    engine.scenes().RegisterScene(SceneName(scene), static_cast<int>(scene), std::move(builder));
}
}  // namespace

void RegisterScenes(Engine& engine)
{
    Register(engine, Scenes::LV_00Start, BuildStart);
    Register(engine, Scenes::LV_Loading, BuildLoading);
    Register(engine, Scenes::LA_01_GarageMenu_01, BuildGarageMenu);
    engine.scenes().RegisterScene("ReloadScene", kReloadSceneBuildIndex, BuildReload);
}
