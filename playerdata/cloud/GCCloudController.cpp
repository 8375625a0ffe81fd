/*
 * Saves, finds and loads the player's saved game by name, and reports each outcome to the cloud
 * manager. A read lists the saved games, keeps the one with the player's name in savedGame, then
 * loads its bytes for the manager to check. The service's answers may come later, so each callback
 * holds a Ref and drops the answer when the controller is gone.
 */
#include "playerdata/cloud/GCCloudController.h"

#include <utility>

#include "frame/analytics/ManagerAnalytics.h"
#include "playerdata/cloud/CloudManager.h"
#include "playerdata/social/AbstractSocialController.h"

void GCCloudController::SaveGame(Bytes strCloudData, double time)
{
    dataToSave = std::move(strCloudData);
    playedTime = time;
    const Ref<GCCloudController> self(*this);
    const auto finished = [self](bool success) {
        GCCloudController* controller = self.get();
        if (!controller) return;
        if (success) controller->InvokeActionAfterSave();
        // Runs after a failed save too, so the manager learns that the upload ended either way.
        if (CloudManager* manager = controller->cloudManager.get()) manager->LaunchOnFinishSave();
    };
    // Without a service the save ends through the same callback as a failed one.
    if (!service) return finished(false);
    service->Save(PlayerSavedGameName(), dataToSave, finished);
}

std::string GCCloudController::GetUserID() const
{
    const GamesSignIn* signIn = AbstractSocialController::service;
    return signIn ? signIn->LocalUserId() : std::string();
}

void GCCloudController::ReadData()
{
    CloudManager* manager = cloudManager.get();
    if (!service) {
        ManagerAnalytics::FireCloudLoadingError();
        if (manager) manager->canSave = true;
        return;
    }
    const Ref<GCCloudController> self(*this);
    service->List([self](bool success, const std::vector<GamesSavedGames::SavedGame>& games) {
        GCCloudController* controller = self.get();
        CloudManager* cloud = controller ? controller->cloudManager.get() : nullptr;
        if (!cloud) return;
        if (!success) {
            ManagerAnalytics::FireCloudLoadingError();
            cloud->canSave = true;
            return;
        }
        // Built when the list arrives, so it carries the player id the manager holds at that
        // moment.
        const std::string name = controller->PlayerSavedGameName();
        for (const GamesSavedGames::SavedGame& game : games) {
            if (game.name != name) continue;
            controller->savedGame = game;
            controller->LoadSavedGame();
            return;
        }
        // No saved game bears the player's name, so there is nothing to load and uploads may
        // start; the panel is shown only for a changed account.
        cloud->canSave = true;
        if (cloud->userConflict) cloud->ShowConflictPanel(true);
    });
}

void GCCloudController::LoadSavedGame()
{
    if (!service || !savedGame) return;
    const Ref<GCCloudController> self(*this);
    service->Load(savedGame->name, [self](bool success, const Bytes& data) {
        GCCloudController* controller = self.get();
        CloudManager* cloud = controller ? controller->cloudManager.get() : nullptr;
        if (!cloud) return;
        if (success) cloud->CheckCloudData(data, cloud->userConflict);
        cloud->canSave = true;
    });
}

void GCCloudController::DeleteSavedGame(const GamesSavedGames::SavedGame& game)
{
    if (service) service->DeleteByName(game.name, {});
}

std::string GCCloudController::PlayerSavedGameName() const
{
    const CloudManager* manager = cloudManager.get();
    // With "my_save" and player id "42" this gives "my_save42"; without a manager it is the bare
    // name.
    return savedFileName + (manager ? manager->localPlayerID : std::string());
}
