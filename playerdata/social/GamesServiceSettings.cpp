/*
 * Reads the games-service settings from a JSON file and writes them into the static fields the
 * game uses. Read loads the text, the parse step checks the boards and then the two names, and
 * Apply copies the result. Errors travel as text, where an empty string means success. The first
 * error ends the parse, and the settings are then dropped as a whole, so a half-valid file changes
 * nothing.
 */
#include "playerdata/social/GamesServiceSettings.h"

#include <array>

#include "frame/FirebaseCloudMessaging.h"
#include "platform/files.h"
#include "platform/json.h"
#include "platform/log.h"
#include "playerdata/cloud/AbstractCloudController.h"
#include "playerdata/social/ManagerLeaderboard.h"

namespace {
constexpr std::size_t kGamesServiceSettingsMostName = 64;
// 64 * 1024 is 65536 bytes, the largest text the parser is given leave to read.
constexpr std::size_t kGamesServiceSettingsMostBytes = 64 * 1024;

// Ties a key of the file to the static string that holds the board's id, so writing through the
// pointer changes the id itself.
struct GamesServiceBoardSlot {
    const char* name;
    std::string* id;
};

std::array<GamesServiceBoardSlot, 12> GamesServiceBoardSlots()
{
    using M = ManagerLeaderboard;
    // The array size must match the number of entries: a slot left over would have a null name,
    // which the comparison in the lookup cannot take.
    return {{{"LEADERBOARDID_TRIAL_1", &M::LEADERBOARDID_TRIAL_1},         {"LEADERBOARDID_TRIAL_2", &M::LEADERBOARDID_TRIAL_2},
             {"LEADERBOARDID_TRIAL_3", &M::LEADERBOARDID_TRIAL_3},         {"LEADERBOARDID_TRIAL_4", &M::LEADERBOARDID_TRIAL_4},
             {"LEADERBOARDID_RADAR_1", &M::LEADERBOARDID_RADAR_1},         {"LEADERBOARDID_RADAR_2", &M::LEADERBOARDID_RADAR_2},
             {"LEADERBOARDID_RADAR_3", &M::LEADERBOARDID_RADAR_3},         {"LEADERBOARDID_RADAR_4", &M::LEADERBOARDID_RADAR_4},
             {"LEADERBOARDID_CRASHABLE_1", &M::LEADERBOARDID_CRASHABLE_1}, {"LEADERBOARDID_CRASHABLE_2", &M::LEADERBOARDID_CRASHABLE_2},
             {"LEADERBOARDID_CRASHABLE_3", &M::LEADERBOARDID_CRASHABLE_3}, {"LEADERBOARDID_CRASHABLE_4", &M::LEADERBOARDID_CRASHABLE_4}}};
}

// Serves both to check a name while parsing and to find the place to write in Apply; null means
// that no board has the name.
std::string* GamesServiceBoardStatic(const std::string& name)
{
    for (const GamesServiceBoardSlot& slot : GamesServiceBoardSlots()) {
        if (name == slot.name) return slot.id;
    }
    return nullptr;
}

bool GamesServiceSettingsPlainName(const std::string& name)
{
    // The empty test comes first because front() needs at least one character. "my_save.1" passes,
    // while ".save" fails here and "my save" fails in the loop.
    if (name.empty() || name.size() > kGamesServiceSettingsMostName || name.front() == '.') return false;
    for (const char c : name) {
        // Spelled-out ranges keep the test independent of the locale and turn away every byte
        // outside ASCII.
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-';
        if (!plain) return false;
    }
    return true;
}

// The value of `key` when it is there: empty text when it is left out; an error when it is not a plain name.
std::string GamesServiceSettingsName(const JsonValue& root, const char* key, std::string& error)
{
    const JsonValue* value = root.Find(key);
    if (!value) return {};
    if (value->type() != JsonValue::Type::String || !GamesServiceSettingsPlainName(value->AsString())) {
        error = std::string("\"") + key + "\" is not a plain name";
        return {};
    }
    return value->AsString();
}

// Leaving the key out is no error and adds no boards. A key "X" under it gives the error: "X"
// names no board.
std::string GamesServiceSettingsBoards(const JsonValue& root, GamesServiceSettings& settings)
{
    const JsonValue* boards = root.Find("leaderboards");
    if (!boards) return {};
    if (boards->type() != JsonValue::Type::Object) return "\"leaderboards\" is not an object";
    for (const JsonValue::Member& board : boards->AsObject()) {
        if (!GamesServiceBoardStatic(board.key)) return "\"" + board.key + "\" names no board";
        if (board.value.type() != JsonValue::Type::String || !GamesServiceSettingsPlainName(board.value.AsString()))
            return "the id of \"" + board.key + "\" is not a plain name";
        settings.leaderboards.emplace_back(board.key, board.value.AsString());
    }
    return {};
}

// The settings of `text`, or why it gives none.
std::string GamesServiceSettingsParse(const std::string& text, GamesServiceSettings& settings)
{
    const JsonParse parsed = JsonValue::Parse(text, {.maxBytes = kGamesServiceSettingsMostBytes, .maxDepth = 4});
    if (!parsed.value) return "is not valid JSON (" + parsed.error + ")";
    if (parsed.value->type() != JsonValue::Type::Object) return "is not a JSON object";
    std::string error = GamesServiceSettingsBoards(*parsed.value, settings);
    // Each step runs only while no error is set, so a later one cannot overwrite the first
    // message.
    if (error.empty()) settings.savedGameName = GamesServiceSettingsName(*parsed.value, "savedGameName", error);
    if (error.empty()) settings.pushSenderId = GamesServiceSettingsName(*parsed.value, "pushSenderId", error);
    return error;
}
}  // namespace

GamesServiceSettings GamesServiceSettings::Read(const std::string& path, Logger& log)
{
    if (!Files::Exists(path)) return {};
    const TextRead text = Files::ReadAllText(path);
    GamesServiceSettings settings;
    const std::string error = text.value ? GamesServiceSettingsParse(*text.value, settings) : "cannot be read (" + text.error + ")";
    if (error.empty()) return settings;
    log.Error("Games-service settings " + path + ": " + error + "; the defaults hold");
    // Returns a fresh object rather than settings, which may already hold boards read before the
    // error.
    return {};
}

void GamesServiceSettings::Apply() const
{
    for (const auto& [name, id] : leaderboards) {
        if (std::string* board = GamesServiceBoardStatic(name)) *board = id;
    }
    // An empty name means the file gave none, so the static keeps the value it has.
    if (!savedGameName.empty()) AbstractCloudController::savedGameName = savedGameName;
    if (!pushSenderId.empty()) FirebaseCloudMessaging::senderId = pushSenderId;
}
