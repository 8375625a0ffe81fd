/*
 * Connects the airport and off-road scenes to the code that fills them. Each registration pairs a
 * name and number, both taken from the same Scenes value, with a builder that receives the engine
 * as its argument.
 */
#include "content/sectors/SectorScenes.h"

#include "content/city/BuildingDetails.h"
#include "content/props/AirportProps.h"
#include "content/sectors/AirportSector.h"
#include "content/sectors/OffroadSector.h"
#include "content/tutorial/TutorialMissionSites.h"
#include "content/drive/ZoneCinematicsContent.h"
#include "frame/Scenes.h"
#include "platform/engine.h"
#include "platform/scene_manager.h"

void RegisterSectorScenes(Engine& engine)
{
    BuildingDetails::Register(engine);
    engine.scenes().RegisterScene(SceneName(Scenes::LA_02_SceneAIRPORT), static_cast<int>(Scenes::LA_02_SceneAIRPORT),
                                  [](Engine& e) {
                                      AirportSector::Build(e);
                                      AirportProps::Build(e);
                                      ZoneCinematicsContent::BuildSectorTriggers(e, Zone::Airport);
                                      TutorialMissionSites::BuildAirportSite(e);
                                  });
    engine.scenes().RegisterScene(SceneName(Scenes::LA_02_SceneOFFROAD), static_cast<int>(Scenes::LA_02_SceneOFFROAD),
                                  [](Engine& e) {
                                      OffroadSector::Build(e);
                                      // The zone must match the one the border trigger gives for
                                      // this scene, which is Forest for off-road.
                                      ZoneCinematicsContent::BuildSectorTriggers(e, Zone::Forest);
                                  });
}
