#include "content/testscenes/MissionScreensBenchScene.h"

#include "content/tutorial/MissionScreens.h"
#include "content/ui/UiBuild.h"
#include "frame/BuildFlavour.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "tutorial/screens/Debugger_UIMissionController.h"
#include "tutorial/screens/UIMissionController.h"

namespace {
void BuildScene(Engine& engine)
{
    GameObject& canvas = BuildSceneUiRoot(engine, "MissionBenchCanvas", UiScaling::WithScreenSize).object;
    engine.CreateGameObject("UiCamera", canvas.transform()).AddComponent<Camera>();
    GameObject& page = engine.CreateGameObject("UIMissionController", canvas.transform());
    Stretched(page);
    page.AddComponent<ZUNO::FTUE::UIMissionController>();
    engine.CreateGameObject("Debugger_UIMissionController").AddComponent<ZUNO::FTUE::Debugger_UIMissionController>();
}
}  // namespace

void RegisterMissionScreensBenchScene(Engine& engine)
{
    if (!IsDeveloperBuild()) return;
    RegisterMissionScreens(engine);
    engine.scenes().RegisterScene(kMissionScreensBenchSceneName, kMissionScreensBenchSceneBuildIndex, BuildScene);
}
