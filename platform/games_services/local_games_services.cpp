#include "platform/games_services.h"

#include <map>
#include <string>
#include <utility>

#include "platform/files.h"
#include "platform/json.h"
#include "platform/log.h"
#include "platform/main_thread.h"

namespace {
constexpr const char* kGamesServicesTag = "GamesServices";
constexpr const char* kFileName = "leaderboards.json";
constexpr const char* kAccountsFile = "games_services.json";
constexpr const char* kDefaultAccount = "local_player";
constexpr std::string_view kSavedGameExtension = ".savedgame";

// Who signs in on this machine and how, as the accounts file describes it.
struct Accounts {
    std::string account = kDefaultAccount;
    bool signIn = true;
    std::string message;
    std::vector<std::string> features;
};

// The boards as a JSON object: board id -> the scores it took, oldest first. Ordered by id, so the file reads
// the same whatever order the boards were first reported in.
class LocalBoards final : public LocalGamesServices {
public:
    LocalBoards(MainThreadQueue& queue, Logger& logger, const std::string& folder)
        : mainThread(queue), log(logger), dataFolder(folder), path(folder + "/" + kFileName),
          accountsPath(folder + "/" + kAccountsFile)
    {
        Load();
        LoadAccounts();
    }

    void Authenticate(std::function<void(bool, const std::string&)> done) override
    {
        const bool success = accounts.signIn && !accounts.account.empty();
        if (success) signedIn = accounts.account;
        const std::string message = success ? std::string() : (accounts.message.empty() ? "sign-in refused" : accounts.message);
        log.Info(success ? "Signed in " + signedIn : "Sign-in refused: " + message, kGamesServicesTag);
        if (done) mainThread.Post([done = std::move(done), success, message] { done(success, message); });
    }

    bool IsAuthenticated() const override { return !signedIn.empty(); }
    std::string LocalUserId() const override { return signedIn; }

    bool HasSystemFeature(const std::string& feature) const override
    {
        for (const std::string& listed : accounts.features) {
            if (listed == feature) return true;
        }
        return false;
    }

    void ReportScore(const std::string& boardId, std::int64_t score, std::function<void(bool)> done) override
    {
        const bool taken = Take(boardId, score);
        if (done) mainThread.Post([done = std::move(done), taken] { done(taken); });
    }

    void ShowLeaderboard(const std::string& boardId) override { log.Info("Leaderboard shown " + boardId, kGamesServicesTag); }
    void ShowAllLeaderboards() override { log.Info("All leaderboards shown", kGamesServicesTag); }

    void Open(const std::string& name, OpenSource, ConflictPolicy,
              std::function<void(bool, const SavedGame&)> done) override
    {
        const bool success = !signedIn.empty() && !name.empty();
        Answer([done = std::move(done), success, game = SavedGame{name, 0.0}] { done(success, game); });
    }

    void Read(const SavedGame& game, std::function<void(bool, const Bytes&)> done) override { Load(game.name, std::move(done)); }

    void Commit(const SavedGame& game, const Bytes& data, double playedSeconds,
                std::function<void(bool, const SavedGame&)> done) override
    {
        const bool success = Store(game.name, data);
        Answer([done = std::move(done), success, kept = SavedGame{game.name, playedSeconds}] { done(success, kept); });
    }

    void Delete(const SavedGame& game) override { DeleteByName(game.name, {}); }

    void List(std::function<void(bool, const std::vector<SavedGame>&)> done) override
    {
        std::vector<SavedGame> games;
        const bool success = !signedIn.empty();
        if (success) {
            for (const std::string& listed : Files::ListFiles(GamesFolder()).value) {
                const std::string file = listed.substr(listed.find_last_of('/') + 1);
                if (file.size() > kSavedGameExtension.size() && file.ends_with(kSavedGameExtension))
                    games.push_back({file.substr(0, file.size() - kSavedGameExtension.size()), 0.0});
            }
        }
        Answer([done = std::move(done), success, games = std::move(games)] { done(success, games); });
    }

    void Load(const std::string& name, std::function<void(bool, const Bytes&)> done) override
    {
        const bool known = !signedIn.empty() && IsSavedGameName(name);
        const std::string file = known ? SavedGamePath(name) : std::string();
        Bytes data;
        bool success = known;
        if (known && Files::Exists(file)) {
            BytesRead read = Files::ReadAllBytes(file);
            success = read.value.has_value();
            if (read.value) data = std::move(*read.value);
            else log.Error("The saved game " + file + " cannot be read: " + read.error, kGamesServicesTag);
        }
        Answer([done = std::move(done), success, data = std::move(data)] { done(success, data); });
    }

    void Save(const std::string& name, const Bytes& data, std::function<void(bool)> done) override
    {
        const bool success = Store(name, data);
        Answer([done = std::move(done), success] { done(success); });
    }

    void DeleteByName(const std::string& name, std::function<void(bool)> done) override
    {
        const bool success = !signedIn.empty() && IsSavedGameName(name) && Files::Delete(SavedGamePath(name));
        if (done) Answer([done = std::move(done), success] { done(success); });
    }

    std::vector<std::int64_t> Scores(const std::string& boardId) const override
    {
        const auto found = boards.find(boardId);
        return found == boards.end() ? std::vector<std::int64_t>{} : found->second;
    }

private:
    template <class Call>
    void Answer(Call call)
    {
        mainThread.Post(std::move(call));
    }

    // A name becomes a file name: only letters, digits, '.', '_' and '-', never a leading dot.
    static bool IsSavedGameName(const std::string& name)
    {
        if (name.empty() || name.front() == '.') return false;
        for (const char c : name) {
            const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                               c == '.' || c == '_' || c == '-';
            if (!plain) return false;
        }
        return true;
    }

    std::string GamesFolder() const { return dataFolder + "/games/" + signedIn; }
    std::string SavedGamePath(const std::string& name) const
    {
        return GamesFolder() + "/" + name + std::string(kSavedGameExtension);
    }

    bool Store(const std::string& name, const Bytes& data)
    {
        if (signedIn.empty() || !IsSavedGameName(name) || !IsSavedGameName(signedIn)) return false;
        if (const FileResult made = Files::CreateDirectory(GamesFolder()); !made) {
            log.Error("The saved games cannot be kept: " + made.error, kGamesServicesTag);
            return false;
        }
        const FileResult written = Files::WriteAtomically(SavedGamePath(name), data);
        if (!written) log.Error("The saved game " + name + " cannot be written: " + written.error, kGamesServicesTag);
        return static_cast<bool>(written);
    }

    bool Take(const std::string& boardId, std::int64_t score)
    {
        if (boardId.empty()) {
            log.Warning("A score of " + std::to_string(score) + " names no leaderboard; it is not kept", kGamesServicesTag);
            return false;
        }
        boards[boardId].push_back(score);
        return Save();
    }

    void Load()
    {
        if (Files::KindOf(path) == PathKind::None) return;
        const TextRead text = Files::ReadAllText(path);
        if (!text.value) return SetAside(text.error);
        const JsonParse parsed = JsonValue::Parse(*text.value);
        if (!parsed.value || parsed.value->type() != JsonValue::Type::Object) return SetAside("it holds no leaderboards");
        for (const JsonValue::Member& board : parsed.value->AsObject()) {
            if (board.value.type() != JsonValue::Type::Array) continue;
            std::vector<std::int64_t>& scores = boards[board.key];
            for (const JsonValue& score : board.value.AsArray()) {
                if (score.type() == JsonValue::Type::Int) scores.push_back(score.AsInt());
            }
        }
    }

    // A missing file keeps the default account; an unreadable one is logged and refuses every sign-in, so a test
    // that meant to script a failure never sees a success.
    void LoadAccounts()
    {
        if (Files::KindOf(accountsPath) == PathKind::None) return;
        const TextRead text = Files::ReadAllText(accountsPath);
        const JsonParse parsed = text.value ? JsonValue::Parse(*text.value) : JsonParse{};
        if (!parsed.value || parsed.value->type() != JsonValue::Type::Object) {
            log.Error("The accounts in " + accountsPath + " cannot be read; every sign-in is refused", kGamesServicesTag);
            accounts.signIn = false;
            accounts.message = "unreadable accounts";
            return;
        }
        const JsonValue& root = *parsed.value;
        if (const JsonValue* account = root.Find("account"); account && account->type() == JsonValue::Type::String) {
            accounts.account = account->AsString();
        }
        if (const JsonValue* signIn = root.Find("signIn"); signIn && signIn->type() == JsonValue::Type::Bool) {
            accounts.signIn = signIn->AsBool();
        }
        if (const JsonValue* message = root.Find("message"); message && message->type() == JsonValue::Type::String) {
            accounts.message = message->AsString();
        }
        if (const JsonValue* features = root.Find("features"); features && features->type() == JsonValue::Type::Array) {
            for (const JsonValue& feature : features->AsArray()) {
                if (feature.type() == JsonValue::Type::String) accounts.features.push_back(feature.AsString());
            }
        }
    }

    void SetAside(const std::string& why)
    {
        const FileKeptAside aside = Files::KeepAside(path);
        log.Error("The leaderboards in " + path + " cannot be read (" + why + "); they were kept as '" + aside.path +
                      "' and the boards start empty", kGamesServicesTag);
    }

    bool Save()
    {
        JsonValue root = JsonValue::MakeObject();
        for (const auto& [boardId, scores] : boards) {
            JsonValue list = JsonValue::MakeArray();
            for (const std::int64_t score : scores) list.Push(JsonValue(score));
            root.Set(boardId, std::move(list));
        }
        const std::string text = root.Dump(true);
        const FileResult written = Files::WriteAtomically(path, AsByteView(text));
        if (written) return true;
        log.Error("The leaderboards cannot be written: " + written.error + "; the score is kept until the game ends", kGamesServicesTag);
        return false;
    }

    MainThreadQueue& mainThread;
    Logger& log;
    std::string dataFolder;
    std::string path;
    std::string accountsPath;
    std::map<std::string, std::vector<std::int64_t>> boards;
    Accounts accounts;
    std::string signedIn;
};

}  // namespace

std::unique_ptr<LocalGamesServices> MakeLocalGamesServices(MainThreadQueue& mainThread, Logger& log,
                                                          std::string dataFolder)
{
    return std::make_unique<LocalBoards>(mainThread, log, std::move(dataFolder));
}
