// platform/games_services.h: the platform's games service as game code sees it: leaderboards (a board per id
// that takes whole-number scores and can be shown to the player, one board or all of them), the player's sign-in
// and named system features.
//
// Completions arrive on the main thread between frames, never inside the call that started them. The service
// under it is chosen once by the app; this build has the local stand-in, which keeps every reported score per
// board in "leaderboards.json" of the data folder and, having no screen of its own, logs what it would show. Its
// accounts are described by "games_services.json" there: {"account": id, "signIn": true or false, "message":
// text given with a refusal, "features": [names]}; without the file one account, "local_player", signs in.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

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

class LocalGamesServices : public GamesServices, public GamesSignIn {
public:
    // The scores a board took, oldest first (as read back from its file after a restart).
    virtual std::vector<std::int64_t> Scores(const std::string& boardId) const = 0;
};

// Reads the boards kept in `dataFolder`. A missing file is a set of empty boards; an unreadable one is logged and
// kept aside under another name, and the boards start empty.
std::unique_ptr<LocalGamesServices> MakeLocalGamesServices(MainThreadQueue& mainThread, Logger& log,
                                                          std::string dataFolder);
