#include "content/Content.h"

#include "content/Scenes.h"
#include "platform/engine.h"
#include "playerdata/PlayerDataTypes.h"

void RegisterContent(Engine& engine)
{
    RegisterPlayerDataTypes(engine.types());
    RegisterScenes(engine);
}

std::string FirstSceneName()
{
    return "LV_00Start";
}
