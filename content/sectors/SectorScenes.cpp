#include "content/sectors/SectorScenes.h"

#include "content/sectors/AirportSector.h"
#include "content/sectors/OffroadSector.h"
#include "frame/Scenes.h"
#include "platform/engine.h"
#include "platform/scene_manager.h"

void RegisterSectorScenes(Engine& engine)
{
    engine.scenes().RegisterScene(SceneName(Scenes::LA_02_SceneAIRPORT), static_cast<int>(Scenes::LA_02_SceneAIRPORT),
                                  AirportSector::Build);
    engine.scenes().RegisterScene(SceneName(Scenes::LA_02_SceneOFFROAD), static_cast<int>(Scenes::LA_02_SceneOFFROAD),
                                  OffroadSector::Build);
}
