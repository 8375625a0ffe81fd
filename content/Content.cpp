#include "content/Content.h"

#include "content/Scenes.h"
#include "content/TestCar.h"
#include "content/TestTrack.h"
#include "platform/engine.h"

void RegisterContent(Engine& engine)
{
    RegisterScenes(engine);
    RegisterTestTrack(engine);
    RegisterTestCar(engine);
}

std::string FirstSceneName()
{
    return "LV_00Start";
}
