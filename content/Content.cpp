/*
 * Hands the engine its content through one registration call per area, and supplies the start-up
 * defaults: the first scene's name and the asset and sound directories. Registration works on the
 * engine passed in and keeps nothing here, while the three defaults need no engine and can be
 * asked for at any time.
 */
#include "content/Content.h"

#include "content/testscenes/BenchmarkRig.h"
#include "content/devtools/DeveloperResources.h"
#include "content/cars/CarTemplates.h"
#include "content/menu/ConsentPopups.h"
#include "content/menu/MainMenuScreens.h"
#include "content/multiplayer/MultiplayerPackContent.h"
#include "content/drive/DrivingScene.h"
#include "content/garage/GarageMenu.h"
#include "content/garage/GarageScreens.h"
#include "content/setup/PersistentManagers.h"
#include "content/Scenes.h"
#include "content/cars/TestCar.h"
#include "content/testscenes/TestTrack.h"
#include "content/lighting/MenuLighting.h"
#include "content/testscenes/CustomizationPreviewScenes.h"
#include "content/testscenes/MissionScreensBenchScene.h"
#include "content/testscenes/SilentBenchTestScene.h"
#include "content/testscenes/UiTestScene.h"
#include "content/testscenes/StoreQaScenes.h"
#include "content/sectors/SectorScenes.h"
#include "content/ui/IconAtlas.h"
#include "platform/engine.h"
#include "playerdata/PlayerDataTypes.h"

void RegisterContent(Engine& engine)
{
    // Player data types go in first, so they are already known to the engine when the
    // registrations below run.
    RegisterPlayerDataTypes(engine.types());
    IconAtlas::RegisterInlineSprites(engine);
    RegisterPersistentManagers(engine);
    RegisterBenchmarkRig(engine);
    RegisterScenes(engine);
    RegisterTestTrack(engine);
    RegisterTestCar(engine);
    RegisterUiTestScene(engine);
    RegisterSilentBenchTestScene(engine);
    RegisterMissionScreensBenchScene(engine);
    RegisterCustomizationPreviewScenes(engine);
    RegisterCarTemplates(engine);
    RegisterGarageDisplayCar(engine);
    RegisterGarageScreens(engine);
    MenuLighting::RegisterReferenceLights(engine);
    RegisterConsentPopups(engine);
    RegisterMainMenuScreens(engine);
    RegisterDrivingScenes(engine);
    RegisterSectorScenes(engine);
    MultiplayerPackContent::Register(engine);
    RegisterDeveloperResources(engine);
    RegisterStoreQaScenes(engine);
}

std::string FirstSceneName()
{
    // Scenes are looked up by name, so this text must stay identical to the name the scene is
    // registered under.
    return "LV_00Start";
}

std::string DefaultAssetsDir()
{
    // The path is fixed when this file is compiled, so pointing the default at another folder
    // takes a rebuild.
    return TORVANE_ASSETS_DIR;
}

std::string DefaultSoundsDir()
{
    return TORVANE_SOUNDS_DIR;
}
