/*
 * Runs reads and uploads of the saved game through a queue, one at a time. Each request opens the
 * saved game, which leaves its handle in savedGameMetadata, and then reads or commits through that
 * handle. Each way a request can end leads to RequestDone, which starts the next one; a new ending
 * that left it out would leave the queue waiting for good.
 */
#include "playerdata/cloud/GPCloudController.h"

#include <utility>

#include "frame/analytics/ManagerAnalytics.h"
#include "playerdata/cloud/CloudManager.h"
#include "playerdata/social/ManagerSocial.h"

void GPCloudController::ReadData()
{
    Enqueue([this] { OpenSavedGame([this] { LoadGameData(); }); });
}

void GPCloudController::SaveGame(Bytes strCloudData, double time)
{
    // The bytes travel inside the request and reach dataToSave only when its turn comes, so a
    // waiting upload cannot overwrite the data of the one under way.
    Enqueue([this, data = std::move(strCloudData), time]() mutable {
        dataToSave = std::move(data);
        playedTime = time;
        OpenSavedGame([this] { SaveGameAfterOpen(); });
    });
}

std::string GPCloudController::GetUserID() const
{
    const ManagerSocial* social = ManagerSocial::instance();
    return social ? social->GetUserID() : std::string();
}

void GPCloudController::DeleteGameData()
{
    if (!service) return;
    const Ref<GPCloudController> self(*this);
    service->Open(savedFileName, GamesSavedGames::OpenSource::CacheOrNetwork,
                  GamesSavedGames::ConflictPolicy::LongestPlaytime,
                  [self](bool success, const GamesSavedGames::SavedGame& game) {
                      if (success && self && service) service->Delete(game);
                  });
}

void GPCloudController::Enqueue(std::function<void()> request)
{
    requests.push_back(std::move(request));
    // With a read under way, a save is only queued here and the read's RequestDone starts it; when
    // idle, the call below starts it at once.
    if (requestUnderWay) return;
    RequestDone();
}

// Starts the next waiting request, if any.
void GPCloudController::RequestDone()
{
    requestUnderWay = !requests.empty();
    if (!requestUnderWay) return;
    // Taken off the queue before it runs, because a request can end within this very call, as it
    // does without a service, and enter RequestDone again.
    std::function<void()> next = std::move(requests.front());
    requests.pop_front();
    next();
}

void GPCloudController::OpenSavedGame(std::function<void()> gameReadedCallback)
{
    if (!service) {
        OnSavedGameOpened(false, {}, gameReadedCallback);
        return;
    }
    const Ref<GPCloudController> self(*this);
    service->Open(savedFileName, GamesSavedGames::OpenSource::NetworkOnly, GamesSavedGames::ConflictPolicy::KeepBase,
                  [self, callback = std::move(gameReadedCallback)](bool success, const GamesSavedGames::SavedGame& game) {
                      if (GPCloudController* controller = self.get()) controller->OnSavedGameOpened(success, game, callback);
                  });
}

void GPCloudController::OnSavedGameOpened(bool success, const GamesSavedGames::SavedGame& game,
                                          const std::function<void()>& gameReadedCallback)
{
    if (success) {
        // Stored before the continuation runs, since both the read and the commit work on this
        // handle.
        savedGameMetadata = game;
        gameReadedCallback();
        return;
    }
    if (CloudManager* manager = cloudManager.get()) {
        // Reads and uploads share this failure path, so it both allows saving again and reports
        // the end of a save.
        manager->canSave = true;
        manager->LaunchOnFinishSave();
    }
    RequestDone();
}

void GPCloudController::LoadGameData()
{
    const Ref<GPCloudController> self(*this);
    service->Read(*savedGameMetadata, [self](bool success, const Bytes& data) {
        if (GPCloudController* controller = self.get()) controller->OnSavedGameDataRead(success, data);
    });
}

void GPCloudController::OnSavedGameDataRead(bool success, const Bytes& data)
{
    CloudManager* manager = cloudManager.get();
    // There are three outcomes: bytes to check, a successful read with no bytes, which means no
    // cloud copy yet, and a failed read.
    if (manager && success && !data.empty()) {
        manager->CheckCloudData(data, manager->userConflict);
    } else if (manager && success) {
        if (manager->userConflict) manager->ShowConflictPanel(true);
        manager->canSave = true;
    } else if (manager) {
        ManagerAnalytics::FireCloudLoadingError();
        CloudManager::InvokeUserCloudChecked();
        manager->canSave = true;
    }
    RequestDone();
}

void GPCloudController::SaveGameAfterOpen()
{
    // An empty copy is not committed, but the manager and the queue are still told that the
    // request ended.
    if (!savedGameMetadata || dataToSave.empty()) {
        if (CloudManager* manager = cloudManager.get()) manager->LaunchOnFinishSave();
        RequestDone();
        return;
    }
    const Ref<GPCloudController> self(*this);
    service->Commit(*savedGameMetadata, dataToSave, playedTime,
                    [self](bool success, const GamesSavedGames::SavedGame& game) {
                        if (GPCloudController* controller = self.get()) controller->OnSavedGameWritten(success, game);
                    });
}

void GPCloudController::OnSavedGameWritten(bool success, const GamesSavedGames::SavedGame& game)
{
    savedGameMetadata = game;
    if (success) InvokeActionAfterSave();
    // Comes before RequestDone, so an upload requested from here joins the queue while this
    // request still counts as under way, and is started in its turn.
    if (CloudManager* manager = cloudManager.get()) manager->LaunchOnFinishSave();
    RequestDone();
}
