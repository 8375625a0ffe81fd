/*
 * Start either switches the active scene straight away or waits on AdditiveSyncSceneLoaded, whose
 * handler switches once and unsubscribes. OnDisable drops a wait that is still pending.
 */
#include "frame/LoadAndSetActiveScene.h"

#include "frame/ManagerScenes.h"

void LoadAndSetActiveScene::Start()
{
    ManagerScenes* scenes = ManagerScenes::instance();
    if (scenes && scenes->SceneIsLoaded(scene)) {
        MakeActive();
        return;
    }
    // Removing first keeps a single subscription however often Start runs.
    ManagerScenes::AdditiveSyncSceneLoaded.Remove(this, &LoadAndSetActiveScene::OnAdditiveSyncSceneLoaded);
    ManagerScenes::AdditiveSyncSceneLoaded.Add(this, &LoadAndSetActiveScene::OnAdditiveSyncSceneLoaded);
}

void LoadAndSetActiveScene::OnDisable()
{
    ManagerScenes::AdditiveSyncSceneLoaded.Remove(this, &LoadAndSetActiveScene::OnAdditiveSyncSceneLoaded);
}

void LoadAndSetActiveScene::OnAdditiveSyncSceneLoaded(Scenes loaded)
{
    // Other scenes are announced here too; the subscription stays until the configured one
    // arrives.
    if (loaded != scene) return;
    MakeActive();
    ManagerScenes::AdditiveSyncSceneLoaded.Remove(this, &LoadAndSetActiveScene::OnAdditiveSyncSceneLoaded);
}

void LoadAndSetActiveScene::MakeActive()
{
    SceneManager& scenes = engine().scenes();
    scenes.SetActiveScene(scenes.GetSceneByName(SceneName(scene)));
}
