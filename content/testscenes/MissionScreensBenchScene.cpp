/*
 * Assembles a scene that shows the mission views without a running mission. One canvas carries the
 * camera, the mission controller's page, the popup and the countdown, while the keyboard debugger
 * sits on an object outside it. The popup and countdown are instantiated by template name, so
 * registration adds those templates along with the scene.
 */
#include "content/testscenes/MissionScreensBenchScene.h"

#include "content/testscenes/MissionBenchViews.h"
#include "content/tutorial/MissionScreens.h"
#include "content/ui/UiBuild.h"
#include "frame/BuildFlavour.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "tutorial/screens/Debugger_UIMissionController.h"
#include "tutorial/screens/UI_MissionPopUp.h"
#include "tutorial/screens/UIMissionController.h"

namespace {
// The info popup open on the bench's test mission, its button ringed until the first tap.
void BuildInfoPopUp(Engine& engine, Transform& canvas)
{
    InstantiateParams params;
    params.parent = &canvas;
    GameObject* object = engine.Instantiate(kMissionPopUpTemplate, params);
    auto* popUp = object ? object->GetComponent<ZUNO::FTUE::UI_MissionPopUp>() : nullptr;
    // Without the template or its component the popup is left out, and the rest of the scene is
    // still built.
    if (!popUp) return;
    // The texts are filled in before the popup is shown, so it opens with the test mission's
    // content.
    popUp->UpdateTitle("Debug Mission Name");
    popUp->UpdateText("Debug Mission Description");
    popUp->UpdateMiniTipboxText("Debug mission tip: tap the title again to close it.");
    popUp->ShowMissionInfo(ZUNO::FTUE::MissionType::Destruction, false, false);
    popUp->UpdateProgressText("0/7", false);
    popUp->ShowProgressInfo();
}

void BuildScene(Engine& engine)
{
    GameObject& canvas = BuildSceneUiRoot(engine, "MissionBenchCanvas", UiScaling::WithScreenSize).object;
    engine.CreateGameObject("UiCamera", canvas.transform()).AddComponent<Camera>();
    GameObject& page = engine.CreateGameObject("UIMissionController", canvas.transform());
    Stretched(page);
    page.AddComponent<ZUNO::FTUE::UIMissionController>();
    engine.CreateGameObject("Debugger_UIMissionController").AddComponent<ZUNO::FTUE::Debugger_UIMissionController>();
    BuildInfoPopUp(engine, canvas.transform());
    InstantiateParams params;
    params.parent = &canvas.transform();
    // The result is not needed: the countdown's driver sequence plays on awake.
    engine.Instantiate(kCountdown321Template, params);
}
}  // namespace

void RegisterMissionScreensBenchScene(Engine& engine)
{
    // Leaves before anything is registered, so neither the templates nor the scene name exist
    // outside developer builds.
    if (!IsDeveloperBuild()) return;
    RegisterMissionScreens(engine);
    RegisterMissionBenchViews(engine);
    engine.scenes().RegisterScene(kMissionScreensBenchSceneName, kMissionScreensBenchSceneBuildIndex, BuildScene);
}
