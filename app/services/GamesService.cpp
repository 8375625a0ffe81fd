/*
 * Keeps sign-ins, leaderboards and saved games for accounts, with failures, delays and conflicts
 * scripted per account in the settings. SignIn hands out a token; every other route turns the
 * token back into its account through AccountOf, so a sign-in has to come first. Tokens and the
 * count of conflicts live in memory and end with the app. Boards live in memory too, but are
 * loaded at construction and written back after each score. Saved games are plain files, each with
 * its played time beside it and the previous commit under "base", which Open uses to play out a
 * conflict. One mutex guards the three maps.
 */
#include "GamesService.h"

#include <algorithm>
#include "ServiceAnswers.h"
#include "ServiceShape.h"
#include "ServicesSettings.h"
#include "platform/files.h"
#include "platform/json.h"

namespace {
constexpr std::string_view kAccountsPrefix = "/games/v1/accounts/";
constexpr std::string_view kBoardsPrefix = "/games/v1/boards/";
constexpr std::string_view kSavedPrefix = "/games/v1/saved/";
constexpr std::string_view kSavedGameSuffix = ".savedgame";
// Added after the whole file name, so the time for "slot1.savedgame" is in
// "slot1.savedgame.played".
constexpr std::string_view kPlayedSuffix = ".played";
constexpr std::size_t kMostNameLength = 64;
constexpr double kMostDelaySeconds = 600.0;

// Names become parts of file paths. Leaving out slashes and a leading dot means that no name can
// be "..", hide its file or reach another folder. A name of 64 characters passes, one of 65 does
// not.
bool GamesServicePlainName(std::string_view name)
{
    if (name.empty() || name.size() > kMostNameLength || name.front() == '.') return false;
    for (const char c : name) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                           c == '_' || c == '-';
        if (!plain) return false;
    }
    return true;
}

// The path segment at `index` (0: the first after the prefix); empty when there is none.
std::string GamesServiceSegment(std::string_view path, std::string_view prefix, std::size_t index)
{
    if (!path.starts_with(prefix)) return {};
    path.remove_prefix(prefix.size());
    for (std::size_t i = 0; i < index; ++i) {
        const std::size_t slash = path.find('/');
        if (slash == std::string_view::npos) return {};
        path.remove_prefix(slash + 1);
    }
    // With the boards prefix and index 0, "/games/v1/boards/weekly/scores" leaves "weekly/scores"
    // and gives "weekly". Without a further slash the whole rest is the segment.
    return std::string(path.substr(0, path.find('/')));
}

ServiceResponse GamesServiceJson(int status, const JsonValue& body)
{
    return {.status = status, .headers = {}, .body = body.Dump()};
}

JsonValue GamesServiceGame(const std::string& name, double playedSeconds)
{
    JsonValue game = JsonValue::MakeObject();
    game.Set("name", name);
    game.Set("playedSeconds", playedSeconds);
    return game;
}

// The played time written beside a saved game; 0 when there is none.
double GamesServiceReadPlayed(const std::string& path)
{
    const TextRead text = Files::ReadAllText(path);
    // A missing or unreadable file counts as 0 seconds, as does one that does not hold a number,
    // so a save without its time loses any comparison of played time.
    if (!text.value) return 0.0;
    const JsonParse parsed = JsonValue::Parse(*text.value);
    return parsed.value && parsed.value->IsNumber() ? parsed.value->AsDouble() : 0.0;
}

// Makes the target match the source, absence included: when there is no source the target is
// deleted, so that no older copy stays behind and passes for the current one.
bool GamesServiceCopy(const std::string& from, const std::string& to)
{
    if (Files::KindOf(from) == PathKind::None) return static_cast<bool>(Files::Delete(to));
    const BytesRead read = Files::ReadAllBytes(from);
    return read.value && Files::WriteAtomically(to, *read.value);
}
}  // namespace

GamesService::GamesService(std::string dataFolder, const ServicesSettings& testSettings, LogLine logLine)
    : folder(std::move(dataFolder)), settings(testSettings), log(std::move(logLine))
{
    // Runs in the body because it needs folder and log set. It takes no lock, as nobody else can
    // hold this object yet.
    LoadBoards();
}

void GamesService::Register(ServiceRoutes& routes)
{
    routes.AddPattern("POST", "/games/v1/accounts/*/sign-in", [this](const ServiceRequest& r) { return SignIn(r); });
    routes.AddPattern("POST", "/games/v1/boards/*/scores", [this](const ServiceRequest& r) { return PostScore(r); });
    routes.AddPattern("GET", "/games/v1/boards/*", [this](const ServiceRequest& r) { return Board(r); });
    routes.Add("GET", "/games/v1/saved", [this](const ServiceRequest& r) { return List(r); });
    routes.AddPattern("POST", "/games/v1/saved/*/open", [this](const ServiceRequest& r) { return Open(r); });
    routes.AddPattern("GET", "/games/v1/saved/*", [this](const ServiceRequest& r) { return Read(r); });
    // The body here is the saved game itself, so this route alone is given a body limit of its
    // own.
    routes.AddPattern("PUT", "/games/v1/saved/*", [this](const ServiceRequest& r) { return Commit(r); },
                      kMaxSavedGameBytes);
    routes.AddPattern("DELETE", "/games/v1/saved/*", [this](const ServiceRequest& r) { return Delete(r); });
}

ServiceResponse GamesService::SignIn(const ServiceRequest& request)
{
    const std::string account = GamesServiceSegment(request.path, kAccountsPrefix, 0);
    if (!GamesServicePlainName(account)) return ServiceErrorAnswer(400, "the account is not a plain name");
    const JsonValue section = settings.Section(kSettingsSection);
    const JsonValue* scripted = section.Find(account);
    const JsonValue* auth = scripted ? scripted->Find("auth") : nullptr;
    // Only the exact text "failure" refuses; any other value signs in as usual. The refusal comes
    // before a token is made, so a refused account gets nothing that AccountOf would accept.
    if (auth && auth->type() == JsonValue::Type::String && auth->AsString() == "failure") {
        const JsonValue* message = scripted->Find("message");
        // An empty message counts as none and gives way to the default text.
        const bool given = message && message->type() == JsonValue::Type::String && !message->AsString().empty();
        return ForAccount(account, ServiceErrorAnswer(401, given ? message->AsString() : "sign-in refused"));
    }
    const std::string token = RandomServiceToken();
    {
        // Each sign-in adds a token and removes none, so earlier tokens of the account keep
        // working. The lock covers just the map and is gone before the answer is built.
        const std::lock_guard lock(mutex);
        tokens[token] = account;
    }
    JsonValue body = JsonValue::MakeObject();
    body.Set("account", account);
    body.Set("token", token);
    return ForAccount(account, GamesServiceJson(200, body));
}

ServiceResponse GamesService::PostScore(const ServiceRequest& request)
{
    const std::optional<std::string> account = AccountOf(request);
    if (!account) return ServiceErrorAnswer(401, "not signed in");
    const std::string board = GamesServiceSegment(request.path, kBoardsPrefix, 0);
    if (!GamesServicePlainName(board)) return ServiceErrorAnswer(400, "the board is not a plain name");
    const JsonParse parsed = JsonValue::Parse(request.body, {.maxBytes = 1024, .maxDepth = 4});
    const JsonValue* score = parsed.value ? parsed.value->Find("score") : nullptr;
    // Both 12.5 and "12" are refused; the boards hold integers only.
    if (!score || score->type() != JsonValue::Type::Int) return ServiceErrorAnswer(400, "score is not a whole number");
    // Held through SaveBoards, which reads all boards and relies on its caller for the lock. It
    // also keeps two posts from writing the file at the same time.
    const std::lock_guard lock(mutex);
    // Appends and never replaces, so an account that posts twice has two entries. An unknown board
    // is created here by its first score.
    boards[board].push_back({*account, score->AsInt()});
    // After a failed write the score is still in memory, so the next successful save stores it as
    // well.
    if (!SaveBoards()) return ServiceErrorAnswer(500, "the boards cannot be written; the score is kept until the app ends");
    return ForAccount(*account, GamesServiceJson(200, JsonValue::MakeObject()));
}

ServiceResponse GamesService::Board(const ServiceRequest& request)
{
    const std::optional<std::string> account = AccountOf(request);
    if (!account) return ServiceErrorAnswer(401, "not signed in");
    const std::string board = GamesServiceSegment(request.path, kBoardsPrefix, 0);
    if (!GamesServicePlainName(board)) return ServiceErrorAnswer(400, "the board is not a plain name");
    JsonValue scores = JsonValue::MakeArray();
    {
        const std::lock_guard lock(mutex);
        const auto found = boards.find(board);
        // A board without scores answers an empty list and not a 404. The entries go out in the
        // order they were posted, unsorted. The conditional yields a copy of the list, which the
        // loop keeps alive until it ends.
        for (const Score& entry : found == boards.end() ? std::vector<Score>{} : found->second) {
            JsonValue item = JsonValue::MakeObject();
            item.Set("account", entry.account);
            item.Set("score", entry.score);
            scores.Push(std::move(item));
        }
    }
    JsonValue body = JsonValue::MakeObject();
    body.Set("scores", std::move(scores));
    return ForAccount(*account, GamesServiceJson(200, body));
}

ServiceResponse GamesService::List(const ServiceRequest& request)
{
    const std::optional<std::string> account = AccountOf(request);
    if (!account) return ServiceErrorAnswer(401, "not signed in");
    if (folder.empty()) return ServiceErrorAnswer(503, "no data folder for saved games");
    JsonValue games = JsonValue::MakeArray();
    for (const std::string& listed : Files::ListFiles(Files::Combine(folder, "games/" + *account)).value) {
        // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole text is
        // the file name.
        const std::string file = listed.substr(listed.find_last_of('/') + 1);
        // Drops the ".played" files, which do not end with the suffix, and a file that is nothing
        // but the suffix and so has no name.
        if (file.size() <= kSavedGameSuffix.size() || !file.ends_with(kSavedGameSuffix)) continue;
        const std::string name = file.substr(0, file.size() - kSavedGameSuffix.size());
        games.Push(GamesServiceGame(name, PlayedSeconds(SavedGamePath(*account, name))));
    }
    JsonValue body = JsonValue::MakeObject();
    body.Set("games", std::move(games));
    return ForAccount(*account, GamesServiceJson(200, body));
}

ServiceResponse GamesService::Open(const ServiceRequest& request)
{
    const SavedGameCall call = SavedGameOf(request);
    if (call.refusal) return *call.refusal;
    const std::string& account = call.account;
    const std::string& name = call.name;
    // An empty body stands for an empty object. A body that does not parse is no error either:
    // policy stays null and the base is preferred.
    const JsonParse parsed = JsonValue::Parse(request.body.empty() ? "{}" : request.body, {.maxBytes = 1024, .maxDepth = 4});
    const JsonValue* policy = parsed.value ? parsed.value->Find("policy") : nullptr;
    // Only the exact text "longest_playtime" compares times; any other policy lets the base win.
    const bool keepBase = !policy || policy->type() != JsonValue::Type::String || policy->AsString() != "longest_playtime";
    const JsonValue section = settings.Section(kSettingsSection);
    const JsonValue* scripted = section.Find(account);
    const std::string current = SavedGamePath(account, name);
    const std::string base = BasePath(account, name);
    // TakeConflict uses up one of the account's scripted conflicts, so it must run just once for
    // each open. It is not reached for an account without a script.
    const bool conflict = scripted && TakeConflict(account, *scripted);
    // The other copy wins when the policy picks it: the base always, the longest played only when it is longer.
    if (conflict && (keepBase || PlayedSeconds(base) > PlayedSeconds(current))) {
        // The save and its played time move as a pair, or the time would describe the wrong copy.
        // Under "longest_playtime" a base of 300 seconds replaces a current save of 120, while
        // equal times keep the current one.
        if (!GamesServiceCopy(base, current) ||
            !GamesServiceCopy(base + std::string(kPlayedSuffix), current + std::string(kPlayedSuffix)))
            return ServiceErrorAnswer(500, "the conflict could not be settled");
    }
    // Read after the copying, so the time is that of the winning copy. "conflict" is true even
    // when the current save won.
    JsonValue body = GamesServiceGame(name, PlayedSeconds(current));
    body.Set("conflict", conflict);
    return ForAccount(account, GamesServiceJson(200, body));
}

ServiceResponse GamesService::Read(const ServiceRequest& request)
{
    const SavedGameCall call = SavedGameOf(request);
    if (call.refusal) return *call.refusal;
    const std::string& account = call.account;
    const std::string& name = call.name;
    const std::string path = SavedGamePath(account, name);
    ServiceResponse response{.status = 200, .headers = {}, .body = {}, .contentType = "application/octet-stream"};
    // A game that was never saved is answered with 200 and an empty body; only a file that exists
    // but cannot be read is an error.
    if (Files::KindOf(path) != PathKind::None) {
        const BytesRead read = Files::ReadAllBytes(path);
        if (!read.value) return ServiceErrorAnswer(500, "the saved game cannot be read");
        response.body.assign(AsText(*read.value));
    }
    return ForAccount(account, std::move(response));
}

ServiceResponse GamesService::Commit(const ServiceRequest& request)
{
    const SavedGameCall call = SavedGameOf(request);
    if (call.refusal) return *call.refusal;
    const std::string& account = call.account;
    const std::string& name = call.name;
    // The query value is parsed as JSON and counts as 0 when left out: "90.5" is accepted, while
    // "-1" and "abc" get a 400.
    const JsonParse played = JsonValue::Parse(request.QueryValue("played").value_or("0"), {.maxBytes = 64, .maxDepth = 1});
    if (!played.value || !played.value->IsNumber() || played.value->AsDouble() < 0.0)
        return ServiceErrorAnswer(400, "played is not a number of seconds");
    const std::string path = SavedGamePath(account, name);
    const std::string base = BasePath(account, name);
    const std::string playedText = JsonValue(played.value->AsDouble()).Dump();
    // The order matters: the current save goes to the base before it is overwritten, otherwise
    // both would hold the new bytes. After commits A, B and C the current save is C and the base
    // is B. The chain stops at the first step that fails, and the later ones are not tried.
    const bool kept = Files::CreateDirectory(Files::Combine(folder, "games/" + account + "/base")) &&
                      GamesServiceCopy(path, base) &&
                      GamesServiceCopy(path + std::string(kPlayedSuffix), base + std::string(kPlayedSuffix)) &&
                      Files::WriteAtomically(path, AsByteView(request.body)) &&
                      Files::WriteAtomically(path + std::string(kPlayedSuffix), AsByteView(playedText));
    if (!kept) return ServiceErrorAnswer(500, "the saved game cannot be written");
    return ForAccount(account, GamesServiceJson(200, GamesServiceGame(name, played.value->AsDouble())));
}

ServiceResponse GamesService::Delete(const ServiceRequest& request)
{
    const SavedGameCall call = SavedGameOf(request);
    if (call.refusal) return *call.refusal;
    const std::string& account = call.account;
    const std::string& name = call.name;
    const std::string path = SavedGamePath(account, name);
    // The base copy is not touched. The next Commit finds no current save and then clears the base
    // through GamesServiceCopy.
    if (!Files::Delete(path) || !Files::Delete(path + std::string(kPlayedSuffix)))
        return ServiceErrorAnswer(500, "the saved game cannot be deleted");
    return ForAccount(account, GamesServiceJson(200, JsonValue::MakeObject()));
}

std::optional<std::string> GamesService::AccountOf(const ServiceRequest& request)
{
    const std::string* header = request.Header("authorization");
    // The scheme must be written exactly so, with one space. It is 7 characters long, and
    // everything after it is looked up as the token.
    if (!header || !header->starts_with("Bearer ")) return std::nullopt;
    const std::lock_guard lock(mutex);
    const auto found = tokens.find(header->substr(7));
    if (found == tokens.end()) return std::nullopt;
    return found->second;
}

// The account's scripted delay holds the answer back.
ServiceResponse GamesService::ForAccount(const std::string& account, ServiceResponse response) const
{
    const JsonValue section = settings.Section(kSettingsSection);
    const JsonValue* scripted = section.Find(account);
    const JsonValue* delay = scripted ? scripted->Find("delay_seconds") : nullptr;
    // No delay, one that is not a number and one of 0 or less leave the answer as it is. So does
    // an empty body, such as Read gives for a game never saved.
    if (!delay || !delay->IsNumber() || delay->AsDouble() <= 0.0 || response.body.empty()) return response;
    // ShapeResponse expects a section with one entry per endpoint, so one is built here with the
    // single endpoint "answer". A delay of 900 is cut to 600 seconds.
    JsonValue shape = JsonValue::MakeObject();
    JsonValue hang = JsonValue::MakeObject();
    hang.Set("hang_seconds", std::min(delay->AsDouble(), kMostDelaySeconds));
    shape.Set("answer", std::move(hang));
    return ShapeResponse(shape, "answer", std::move(response));
}

bool GamesService::TakeConflict(const std::string& account, const JsonValue& scripted)
{
    const JsonValue* conflict = scripted.Find("conflict");
    if (!conflict) return false;
    // true means one conflict, a whole number that many, and anything else none.
    const std::int64_t wanted = conflict->type() == JsonValue::Type::Bool ? (conflict->AsBool() ? 1 : 0)
                                : conflict->type() == JsonValue::Type::Int ? conflict->AsInt()
                                                                             : 0;
    const std::lock_guard lock(mutex);
    // The count starts at 0 on first use and belongs to the account, not to one saved game. With 2
    // wanted, the first two opens meet a conflict and the third does not. Comparing and counting
    // under one lock keeps two opens at once from taking the same conflict.
    std::int64_t& met = conflictsMet[account];
    if (met >= wanted) return false;
    ++met;
    return true;
}

std::string GamesService::SavedGamePath(const std::string& account, const std::string& name) const
{
    return Files::Combine(folder, "games/" + account + "/" + name + std::string(kSavedGameSuffix));
}

// Same file name as the current save, one folder deeper, so the ".played" suffix works for both.
std::string GamesService::BasePath(const std::string& account, const std::string& name) const
{
    return Files::Combine(folder, "games/" + account + "/base/" + name + std::string(kSavedGameSuffix));
}

// Checks the token, then the data folder, then the name, and the first failure decides the answer.
// With a refusal set, account and name are empty, so callers must test refusal before they use
// either.
GamesService::SavedGameCall GamesService::SavedGameOf(const ServiceRequest& request)
{
    const std::optional<std::string> account = AccountOf(request);
    if (!account) return {.account = {}, .name = {}, .refusal = ServiceErrorAnswer(401, "not signed in")};
    if (folder.empty())
        return {.account = {}, .name = {}, .refusal = ServiceErrorAnswer(503, "no data folder for saved games")};
    std::string name = GamesServiceSegment(request.path, kSavedPrefix, 0);
    if (!GamesServicePlainName(name))
        return {.account = {}, .name = {}, .refusal = ServiceErrorAnswer(400, "the saved game is not a plain name")};
    return {.account = *account, .name = std::move(name), .refusal = std::nullopt};
}

double GamesService::PlayedSeconds(const std::string& savedGame) const
{
    return GamesServiceReadPlayed(savedGame + std::string(kPlayedSuffix));
}

void GamesService::LoadBoards()
{
    // Without a data folder the boards live in memory alone.
    if (folder.empty()) return;
    const std::string path = Files::Combine(folder, "games/leaderboards.json");
    // A missing file is the normal first start and is not logged, unlike one that exists but
    // cannot be parsed.
    if (Files::KindOf(path) == PathKind::None) return;
    const TextRead text = Files::ReadAllText(path);
    const JsonParse parsed = text.value ? JsonValue::Parse(*text.value) : JsonParse{};
    if (!parsed.value || parsed.value->type() != JsonValue::Type::Object) {
        // The file is put aside before the boards start empty, because the next score would
        // otherwise overwrite it with a nearly empty one.
        const FileKeptAside aside = Files::KeepAside(path);
        if (log) log("the leaderboards in " + path + " cannot be read; they were kept as '" + aside.path + "' and start empty");
        return;
    }
    for (const JsonValue::Member& board : parsed.value->AsObject()) {
        for (const JsonValue& entry : board.value.AsArray()) {
            const JsonValue* account = entry.Find("account");
            const JsonValue* score = entry.Find("score");
            // An entry without an account or with a score that is not an integer is left out, and
            // the rest of the board still loads.
            if (account && score && score->type() == JsonValue::Type::Int)
                boards[board.key].push_back({account->AsString(), score->AsInt()});
        }
    }
}

// With the mutex held.
bool GamesService::SaveBoards() const
{
    // Having nowhere to write is no failure, so PostScore still answers 200.
    if (folder.empty()) return true;
    JsonValue root = JsonValue::MakeObject();
    // The file is rewritten whole each time, from every board in memory.
    for (const auto& [board, scores] : boards) {
        JsonValue list = JsonValue::MakeArray();
        for (const Score& entry : scores) {
            JsonValue item = JsonValue::MakeObject();
            item.Set("account", entry.account);
            item.Set("score", entry.score);
            list.Push(std::move(item));
        }
        root.Set(board, std::move(list));
    }
    const std::string games = Files::Combine(folder, "games");
    FileResult written = Files::CreateDirectory(games);
    // Tried only once the folder exists, so written holds the first failure, and that is the one
    // logged.
    if (written) written = Files::WriteAtomically(Files::Combine(games, "leaderboards.json"), AsByteView(root.Dump(true)));
    if (!written && log) log("the leaderboards cannot be written: " + written.error);
    return static_cast<bool>(written);
}
