#include "content/Content.h"

#include "content/BenchmarkRig.h"
#include "content/CarTemplates.h"
#include "content/ConsentPopups.h"
#include "content/MainMenuScreens.h"
#include "content/DrivingScene.h"
#include "content/GarageMenu.h"
#include "content/GarageScreens.h"
#include "content/PersistentManagers.h"
#include "content/Scenes.h"
#include "content/TestCar.h"
#include "content/TestTrack.h"
#include "content/lighting/MenuLighting.h"
#include "content/CustomizationPreviewScenes.h"
#include "content/UiTestScene.h"
#include "content/sectors/SectorScenes.h"
#include "platform/engine.h"
#include "playerdata/PlayerDataTypes.h"

void RegisterContent(Engine& engine)
{
    RegisterPlayerDataTypes(engine.types());
    RegisterPersistentManagers(engine);
    RegisterBenchmarkRig(engine);
    RegisterScenes(engine);
    RegisterTestTrack(engine);
    RegisterTestCar(engine);
    RegisterUiTestScene(engine);
    RegisterCustomizationPreviewScenes(engine);
    RegisterCarTemplates(engine);
    RegisterGarageDisplayCar(engine);
    RegisterGarageScreens(engine);
    MenuLighting::RegisterReferenceLights(engine);
    RegisterConsentPopups(engine);
    RegisterMainMenuScreens(engine);
    RegisterDrivingScenes(engine);
    RegisterSectorScenes(engine);
}

std::string FirstSceneName()
{
    return "LV_00Start";
}

std::string DefaultAssetsDir()
{
    return TORVANE_ASSETS_DIR;
}

std::string DefaultSoundsDir()
{
    return TORVANE_SOUNDS_DIR;
}
