// The cloud save on the iOS-style games service: the player's saved games are listed, loaded and saved by
// name, the name being the saved-game name followed by the signed-in player's id. The game does not create it;
// it answers to the same cloud manager.
#pragma once

#include <optional>

#include "platform/games_services.h"
#include "playerdata/cloud/AbstractCloudController.h"

class GCCloudController : public AbstractCloudController {
public:
    void SaveGame(Bytes strCloudData, double playedTime) override;
    void ReadData() override;
    std::string GetUserID() const override;
    void LoadSavedGame();
    void DeleteSavedGame(const GamesSavedGames::SavedGame& game);

    std::optional<GamesSavedGames::SavedGame> savedGame;
    Bytes dataToSave;
    double playedTime = 0.0;

private:
    std::string PlayerSavedGameName() const;
};
