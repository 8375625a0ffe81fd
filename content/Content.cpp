#include "content/Content.h"

#include "content/BenchmarkRig.h"
#include "content/CarTemplates.h"
#include "content/PersistentManagers.h"
#include "content/Scenes.h"
#include "content/TestCar.h"
#include "content/TestTrack.h"
#include "content/UiTestScene.h"
#include "frame/remote_config/LocalDefaultTexts.h"
#include "frame/remote_config/LocalDefaultsReader.h"
#include "platform/engine.h"
#include "playerdata/PlayerDataTypes.h"
#include "playerdata/RemoteConfigInUse.h"

void RegisterContent(Engine& engine)
{
    RegisterPlayerDataTypes(engine.types());
    RegisterPersistentManagers(engine);
    RegisterBenchmarkRig(engine);
    RegisterScenes(engine);
    RegisterTestTrack(engine);
    RegisterTestCar(engine);
    RegisterUiTestScene(engine);
    RegisterCarTemplates(engine);
}

std::string FirstSceneName()
{
    return "LV_00Start";
}

std::string DefaultAssetsDir()
{
    return TORVANE_ASSETS_DIR;
}

void AttachLocalDefaultConfiguration(const std::string& assetsDir, Logger& log)
{
    const LocalDefaultTextsLoad texts = LoadLocalDefaultTexts(assetsDir);
    for (const std::string& error : texts.errors) log.Error(error);
    RemoteConfigInUse::Attach(ReadLocalDefaults(texts.jsons, log).data);
}
