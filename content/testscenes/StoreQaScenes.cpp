/*
 * Registers two developer-build scenes for exercising the store, each a canvas with its own camera
 * and one centred label. The builders connect that label to the store component, which is how the
 * component's results reach the screen; the purchase work itself starts in those components and
 * not here.
 */
#include "content/testscenes/StoreQaScenes.h"

#include "content/ui/UiBuild.h"
#include "content/ui/UiTheme.h"
#include "frame/BuildFlavour.h"
#include "monetization/store/IAPManager.h"
#include "monetization/store/InAppsManagerRemover.h"
#include "platform/engine.h"
#include "platform/ui_toolkit.h"

namespace {
void BuildMainConsumerScene(Engine& engine)
{
    GameObject& canvas = BuildSceneUiRoot(engine, "MainConsumerCanvas", UiScaling::ConstantPixels).object;
    engine.CreateGameObject("UiCamera", canvas.transform()).AddComponent<Camera>().SetDepth(10.0f);
    Text& feedback = Caption(canvas, "Feedback", {0.1f, 0.4f}, {0.9f, 0.6f}, UiTheme::kTypeTitle, TextAnchor::MiddleCenter);
    IAPManager& manager = canvas.AddComponent<IAPManager>();
    manager.feedbackText = feedback;
}

void BuildInAppsRemoverScene(Engine& engine)
{
    GameObject& canvas = BuildSceneUiRoot(engine, "InAppsRemoverCanvas", UiScaling::ConstantPixels).object;
    engine.CreateGameObject("UiCamera", canvas.transform()).AddComponent<Camera>().SetDepth(10.0f);
    Text& label = Caption(canvas, "Label", {0.1f, 0.4f}, {0.9f, 0.6f}, UiTheme::kTypeTitle, TextAnchor::MiddleCenter);
    GameObject& remover = engine.CreateGameObject("InAppsManagerRemover", canvas.transform());
    // The object stays inactive while the component is added, so mLabel is already set when the
    // object becomes active. Setting the label after activation would let the component start
    // without it.
    remover.SetActive(false);
    remover.AddComponent<InAppsManagerRemover>().mLabel = label;
    remover.SetActive(true);
}
}  // namespace

void RegisterStoreQaScenes(Engine& engine)
{
    if (!IsDeveloperBuild()) return;
    engine.scenes().RegisterScene(IAPManager::kSceneName, kMainConsumerSceneBuildIndex, BuildMainConsumerScene);
    engine.scenes().RegisterScene(kInAppsRemoverSceneName, kInAppsRemoverSceneBuildIndex, BuildInAppsRemoverScene);
}
