// platform/games_services.h: the platform's games service as game code sees it: leaderboards (a board per id
// that takes whole-number scores and can be shown to the player, one board or all of them), the player's sign-in
// named system features and the player's saved games.
//
// Completions arrive on the main thread between frames, never inside the call that started them. The service
// under it is chosen once by the app; this build has the local stand-in, which keeps every reported score per
// board in "leaderboards.json" of the data folder and, having no screen of its own, logs what it would show; a
// saved game is a file "games/<account>/<name>.savedgame" there. Its accounts are described by "games_services.json" there: {"account": id, "signIn": true or false, "message":
// text given with a refusal, "features": [names]}; without the file one account, "local_player", signs in.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/bytes.h"

class MainThreadQueue;
class Logger;

// What a games service must do, and nothing it may decide.
class GamesServices {
public:
    virtual ~GamesServices() = default;
    // `done` (may be empty) hears whether the board took the score; an empty board id is refused.
    virtual void ReportScore(const std::string& boardId, std::int64_t score,
                             std::function<void(bool success)> done = {}) = 0;
    virtual void ShowLeaderboard(const std::string& boardId) = 0;
    virtual void ShowAllLeaderboards() = 0;
};

// Signing the local player in to the service.
class GamesSignIn {
public:
    virtual ~GamesSignIn() = default;
    // `done` hears whether the player is signed in, with the service's reason when not.
    virtual void Authenticate(std::function<void(bool success, const std::string& message)> done) = 0;
    virtual bool IsAuthenticated() const = 0;
    // The signed-in player's id; empty while signed out.
    virtual std::string LocalUserId() const = 0;
    virtual bool HasSystemFeature(const std::string& feature) const = 0;
};

// The signed-in player's saved games. Android style: a saved game is opened by name, then read, committed or
// deleted through the handle the open gave. iOS style: the player's saved games are listed, loaded, saved and
// deleted by name. Every call answers once, on the main thread; a call made while signed out fails.
class GamesSavedGames {
public:
    enum class OpenSource { NetworkOnly, CacheOrNetwork };
    enum class ConflictPolicy { KeepBase, LongestPlaytime };
    struct SavedGame {
        std::string name;
        double playedSeconds = 0.0;
    };

    virtual ~GamesSavedGames() = default;
    virtual void Open(const std::string& name, OpenSource source, ConflictPolicy policy,
                      std::function<void(bool success, const SavedGame& game)> done) = 0;
    virtual void Read(const SavedGame& game, std::function<void(bool success, const Bytes& data)> done) = 0;
    virtual void Commit(const SavedGame& game, const Bytes& data, double playedSeconds,
                        std::function<void(bool success, const SavedGame& game)> done) = 0;
    virtual void Delete(const SavedGame& game) = 0;

    virtual void List(std::function<void(bool success, const std::vector<SavedGame>& games)> done) = 0;
    virtual void Load(const std::string& name, std::function<void(bool success, const Bytes& data)> done) = 0;
    virtual void Save(const std::string& name, const Bytes& data, std::function<void(bool success)> done) = 0;
    virtual void DeleteByName(const std::string& name, std::function<void(bool success)> done) = 0;
};

class LocalGamesServices : public GamesServices, public GamesSignIn, public GamesSavedGames {
public:
    // The scores a board took, oldest first (as read back from its file after a restart).
    virtual std::vector<std::int64_t> Scores(const std::string& boardId) const = 0;
};

// Reads the boards kept in `dataFolder`. A missing file is a set of empty boards; an unreadable one is logged and
// kept aside under another name, and the boards start empty.
std::unique_ptr<LocalGamesServices> MakeLocalGamesServices(MainThreadQueue& mainThread, Logger& log,
                                                          std::string dataFolder);
