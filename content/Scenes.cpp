#include "content/Scenes.h"

#include "platform/engine.h"

void RegisterScenes(Engine& engine)
{
    engine.scenes().RegisterScene("LV_00Start", 0, [](Engine& e) { e.CreateGameObject("LV_00Start"); });
}
