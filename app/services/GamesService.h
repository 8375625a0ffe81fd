// The games service for a game run on this machine: accounts that sign in, leaderboards and saved games.
//
//   POST   /games/v1/accounts/<account>/sign-in   -> {"account", "token"}; 401 {"error": message} when refused
//   POST   /games/v1/boards/<board>/scores        {"score": int64}; the account is the bearer token's
//   GET    /games/v1/boards/<board>               -> {"scores": [{"account", "score"}]}, oldest first
//   GET    /games/v1/saved                        -> {"games": [{"name", "playedSeconds"}]}
//   POST   /games/v1/saved/<name>/open            {"policy": "keep_base" | "longest_playtime"} -> {"name", "playedSeconds", "conflict"}
//   GET    /games/v1/saved/<name>                 -> the saved bytes (none yet: an empty body)
//   PUT    /games/v1/saved/<name>?played=S        the bytes -> {"name", "playedSeconds"}
//   DELETE /games/v1/saved/<name>
//
// Every route but sign-in takes "Authorization: Bearer <token>" from a sign-in of this run of the app; tokens
// are random, kept in memory and never logged. Names (accounts, boards, saved games) are plain: [A-Za-z0-9_.-],
// no leading dot, at most 64 characters. The boards are kept in games/leaderboards.json of the data folder and an
// account's saved games in games/<account>/; without a data folder, in memory only for boards and nowhere for
// saved games (their routes answer 503).
//
// The test settings' section "games" scripts each account by name:
//   {"alice": {"auth": "failure", "message": "no network", "delay_seconds": 2, "conflict": 1}}
// auth "failure" refuses its sign-ins with the message; delay_seconds holds every answer to the account back that
// long; conflict is how many of the account's next opens meet a second copy of the saved game (true: one), settled
// by the open's policy: keep_base keeps the copy from before the last commit, longest_playtime the copy played
// longer. Safe from any thread.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "ServiceRoutes.h"

class JsonValue;
class ServicesSettings;

class GamesService {
public:
    static constexpr const char* kSettingsSection = "games";
    static constexpr std::size_t kMaxSavedGameBytes = std::size_t{8} << 20;

    using LogLine = std::function<void(const std::string&)>;

    GamesService(std::string dataFolder, const ServicesSettings& settings, LogLine log = {});

    void Register(ServiceRoutes& routes);

    ServiceResponse SignIn(const ServiceRequest& request);
    ServiceResponse PostScore(const ServiceRequest& request);
    ServiceResponse Board(const ServiceRequest& request);
    ServiceResponse List(const ServiceRequest& request);
    ServiceResponse Open(const ServiceRequest& request);
    ServiceResponse Read(const ServiceRequest& request);
    ServiceResponse Commit(const ServiceRequest& request);
    ServiceResponse Delete(const ServiceRequest& request);

private:
    struct Score {
        std::string account;
        std::int64_t score = 0;
    };

    std::optional<std::string> AccountOf(const ServiceRequest& request);
    ServiceResponse ForAccount(const std::string& account, ServiceResponse response) const;
    bool TakeConflict(const std::string& account, const JsonValue& scripted);
    std::string SavedGamePath(const std::string& account, const std::string& name) const;
    // The copy a commit keeps of the saved game before it writes the new one: the other side of a conflict.
    std::string BasePath(const std::string& account, const std::string& name) const;
    // The signed-in account and the saved game a call under the saved-games path names, or the refusal to answer.
    struct SavedGameCall {
        std::string account;
        std::string name;
        std::optional<ServiceResponse> refusal;
    };
    SavedGameCall SavedGameOf(const ServiceRequest& request);
    double PlayedSeconds(const std::string& savedGame) const;
    void LoadBoards();
    bool SaveBoards() const;

    std::string folder;
    const ServicesSettings& settings;
    LogLine log;
    std::mutex mutex;
    std::map<std::string, std::string> tokens;   // token -> account
    std::map<std::string, std::vector<Score>> boards;
    std::map<std::string, std::int64_t> conflictsMet;   // per account, since the app started
};
