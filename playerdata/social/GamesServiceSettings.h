// The games-service account's settings: the twelve board ids, the name of the cloud save's saved game and the
// push sender whose gifts the game accepts. They are read from assets/settings/GamesServiceSettings.json, e.g.
// {"leaderboards": {"LEADERBOARDID_TRIAL_1": "my_trial_1"}, "savedGameName": "my_save", "pushSenderId": "me"};
// a key left out keeps its default (the board ids of ManagerLeaderboard, the application identifier +
// "_saved_game", the services app's sender). Every value is a plain name (letters, digits, '.', '_', '-', at
// most 64, no leading dot), since the services app makes paths and file names of them.
#pragma once

#include <string>
#include <utility>
#include <vector>

class Logger;

struct GamesServiceSettings {
    std::vector<std::pair<std::string, std::string>> leaderboards;   // (static's name, id), the file's order
    std::string savedGameName;   // empty: the application identifier + "_saved_game"
    std::string pushSenderId;    // empty: the default sender

    // A file that is missing gives the defaults without a word; one that cannot be read or parsed, or a value
    // that is not a plain name or names no board, logs one error and gives the defaults for all of it.
    static GamesServiceSettings Read(const std::string& path, Logger& log);
    // Into the statics the challenges, the cloud controllers and the push messages read; before they are built.
    void Apply() const;

    static constexpr const char* kAssetPath = "settings/GamesServiceSettings.json";
};
