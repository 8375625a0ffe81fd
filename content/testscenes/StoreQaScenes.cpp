#include "content/testscenes/StoreQaScenes.h"

#include "content/ui/UiBuild.h"
#include "content/ui/UiTheme.h"
#include "frame/BuildFlavour.h"
#include "monetization/store/IAPManager.h"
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
}  // namespace

void RegisterStoreQaScenes(Engine& engine)
{
    if (!IsDeveloperBuild()) return;
    engine.scenes().RegisterScene(IAPManager::kSceneName, kMainConsumerSceneBuildIndex, BuildMainConsumerScene);
}
