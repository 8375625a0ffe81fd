/*
 * Picks one sector at scene start and asks the scene manager to load it.
 */
#include "world/streaming/LoadAdditiveScene.h"

#include "frame/ManagerScenes.h"

void LoadAdditiveScene::Start()
{
    ManagerScenes* scenes = ManagerScenes::instance();
    if (!scenes) return;
    // The pointer is tested before its flag is read.
    const bool fromSpawnPoint = scenes->overrideSpawnPoint && scenes->spawnPoint && scenes->spawnPoint->loadMapSector;
    scenes->LoadAdditiveScene(fromSpawnPoint ? scenes->spawnPoint->mapSector : _additiveScene);
}
