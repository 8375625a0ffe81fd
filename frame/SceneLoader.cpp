/*
 * Loads from Awake, so `scene` must be set before then.
 */
#include "frame/SceneLoader.h"

#include "frame/ManagerScenes.h"

void SceneLoader::Awake()
{
    if (ManagerScenes* scenes = ManagerScenes::instance()) scenes->LoadSingleScene(scene, false);
}
