// The cloud save on the Android-style games service: the saved game is opened by name, then read or committed
// through the opened handle. Requests run one at a time in the order they came: a read asked for while an
// upload is opening (or the other way round) waits for the earlier one to answer, and each open carries its
// own continuation, so every request is completed.
#pragma once

#include <deque>
#include <functional>
#include <optional>

#include "platform/games_services.h"
#include "playerdata/cloud/AbstractCloudController.h"

class GPCloudController : public AbstractCloudController {
public:
    void SaveGame(Bytes strCloudData, double playedTime) override;
    void ReadData() override;
    std::string GetUserID() const override;
    void DeleteGameData();

    std::optional<GamesSavedGames::SavedGame> savedGameMetadata;
    Bytes dataToSave;
    double playedTime = 0.0;

private:
    void Enqueue(std::function<void()> request);
    void RequestDone();
    void OpenSavedGame(std::function<void()> gameReadedCallback);
    void OnSavedGameOpened(bool success, const GamesSavedGames::SavedGame& game,
                           const std::function<void()>& gameReadedCallback);
    void LoadGameData();
    void OnSavedGameDataRead(bool success, const Bytes& data);
    void SaveGameAfterOpen();
    void OnSavedGameWritten(bool success, const GamesSavedGames::SavedGame& game);

    std::deque<std::function<void()>> requests;
    bool requestUnderWay = false;
};
