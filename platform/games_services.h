// platform/games_services.h: the platform's games service as game code sees it: leaderboards (a board per id
// that takes whole-number scores and can be shown to the player, one board or all of them), the player's sign-in,
// named system features and the player's saved games.
//
// Completions arrive on the main thread between frames, never inside the call that started them. The service
// under it is chosen once by the app; this build has the local one, the services app's games routes over HTTP
// ("/games/v1/"), signed in as one named account. Requests go one at a time in the order they were made, each
// with its own completion, so a request made while another is under way never takes that one's place. Without
// a services address every sign-in fails at once. No system feature is ever reported. Having no screen of its own, it hands a shown board to the
// game's board display, or logs it when there is none.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/bytes.h"

class HttpClient;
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

struct BoardScore {
    std::string account;
    std::int64_t score = 0;
    bool operator==(const BoardScore&) const = default;
};

class LocalGamesServices : public GamesServices, public GamesSignIn, public GamesSavedGames {
public:
    using BoardDisplay = std::function<void(const std::string& boardId)>;
    // The scores a board took, oldest first, with who reported them.
    virtual void LoadBoard(const std::string& boardId,
                           std::function<void(bool success, const std::vector<BoardScore>& scores)> done) = 0;
    // Who shows a board the game asked to show; none: the board's id is logged.
    virtual void SetBoardDisplay(BoardDisplay display) = 0;
    // From here on no request runs past `deadline`: one that would start later fails, one under way is cut off.
    // The game's end gives an upload under way a last moment this way.
    virtual void EndRequestsBy(std::chrono::steady_clock::time_point deadline) = 0;
};

struct LocalGamesServicesSettings {
    std::string servicesUrl;   // "http://host:port"; empty: no service, every sign-in fails at once
    std::string account;       // the account that signs in
    double timeoutSeconds = 10.0;
};

std::unique_ptr<LocalGamesServices> MakeLocalGamesServices(HttpClient& http, MainThreadQueue& mainThread, Logger& log,
                                                          LocalGamesServicesSettings settings);
