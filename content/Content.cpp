#include "content/Content.h"

#include "content/Scenes.h"
#include "content/UiTestScene.h"
#include "platform/engine.h"

void RegisterContent(Engine& engine)
{
    RegisterScenes(engine);
    RegisterUiTestScene(engine);
}

std::string FirstSceneName()
{
    return "LV_00Start";
}
