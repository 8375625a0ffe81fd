/*
 * Restarts the game from a routine that spans several frames, clearing state that would otherwise
 * reach the next start. A requested wipe comes first, then the services and their object go, then
 * the tweens, and only after the delay is the first scene loaded. The request is a static flag, so
 * it can be set before this component exists.
 */
#include "frame/ReloadGame.h"

#include "frame/GameHost.h"
#include "frame/InitializationController.h"
#include "frame/assetpacks/DeliveryLoader.h"
#include "platform/files.h"
#include "platform/prefs.h"
#include "playerdata/ManagerSaveGame.h"
#include "playerdata/ZAV_ObscuredPrefs.h"
#include "frame/Scenes.h"
#include "platform/tween.h"

void ReloadGame::Start()
{
    // A paused or slowed game would otherwise carry its time scale into the restart.
    engine().time().SetTimeScale(1.0f);
    StartRoutine(Restart());
}

Routine ReloadGame::Restart()
{
    co_await NextFrame{};
    if (resetSaveGame) {
        ResetSavedGame(engine());
        // The static flag outlives this scene, so leaving it set would wipe again on the next
        // reload.
        resetSaveGame = false;
    }
    if (InitializationController* controller = InitializationController::instance()) {
        // Called before its object is destroyed, while the controller is still usable.
        controller->RestartInitialization();
        engine().Destroy(controller->gameObject());
    }
    Tweens(engine()).KillAll();
    co_await WaitForSecondsRealtime{kReloadDelaySeconds};
    engine().scenes().LoadScene(SceneName(Scenes::LV_00Start), LoadSceneMode::Single);
}

namespace {
void ReloadGameEmptyFolder(Engine& engine, const std::string& folder)
{
    for (const std::string& file : Files::ListFiles(folder).value) {
        // A failed deletion is logged and the loop goes on, so one stubborn file does not keep the
        // others.
        if (const FileResult deleted = Files::Delete(file); !deleted) engine.log().Error(deleted.error);
    }
}
}  // namespace

void ReloadGame::ResetSavedGame(Engine& engine)
{
    engine.log().Info("Deleting bundles");
    DeliveryLoader::forceRemoveBundles = true;
    engine.log().Info("Deleting ZAV_ObscuredPrefs");
    ZAV_ObscuredPrefs::RemoveLegacy4SaveGame();
    engine.log().Info("Deleting Player Prefs");
    if (Prefs* prefs = GameHost::prefs()) prefs->DeleteAll();
    engine.log().Info("Deleting ManagerSaveGame");
    if (ManagerSaveGame* saves = ManagerSaveGame::instance()) saves->DeleteAllFiles();
    const FileSystem* files = GameHost::files();
    // Without a file system only the two thumbnail folders are skipped; the steps above have
    // already run.
    if (!files) return;
    ReloadGameEmptyFolder(engine, Files::Combine(files->persistentDataFolder(), "CustomThumbs"));
    ReloadGameEmptyFolder(engine, Files::Combine(files->persistentDataFolder(), "SkinsThumbs"));
}
