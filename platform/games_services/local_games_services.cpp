#include "platform/games_services.h"

#include <map>
#include <utility>

#include "platform/files.h"
#include "platform/json.h"
#include "platform/log.h"
#include "platform/main_thread.h"

namespace {
constexpr const char* kLogTag = "GamesServices";
constexpr const char* kFileName = "leaderboards.json";

// The boards as a JSON object: board id -> the scores it took, oldest first. Ordered by id, so the file reads
// the same whatever order the boards were first reported in.
class LocalBoards final : public LocalGamesServices {
public:
    LocalBoards(MainThreadQueue& queue, Logger& logger, std::string dataFolder)
        : mainThread(queue), log(logger), path(std::move(dataFolder) + "/" + kFileName)
    {
        Load();
    }

    void ReportScore(const std::string& boardId, std::int64_t score, std::function<void(bool)> done) override
    {
        const bool taken = Take(boardId, score);
        if (done) mainThread.Post([done = std::move(done), taken] { done(taken); });
    }

    void ShowLeaderboard(const std::string& boardId) override { log.Info("Leaderboard shown " + boardId, kLogTag); }
    void ShowAllLeaderboards() override { log.Info("All leaderboards shown", kLogTag); }

    std::vector<std::int64_t> Scores(const std::string& boardId) const override
    {
        const auto found = boards.find(boardId);
        return found == boards.end() ? std::vector<std::int64_t>{} : found->second;
    }

private:
    bool Take(const std::string& boardId, std::int64_t score)
    {
        if (boardId.empty()) {
            log.Warning("A score of " + std::to_string(score) + " names no leaderboard; it is not kept", kLogTag);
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

    void SetAside(const std::string& why)
    {
        const FileKeptAside aside = Files::KeepAside(path);
        log.Error("The leaderboards in " + path + " cannot be read (" + why + "); they were kept as '" + aside.path +
                      "' and the boards start empty", kLogTag);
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
        log.Error("The leaderboards cannot be written: " + written.error + "; the score is kept until the game ends", kLogTag);
        return false;
    }

    MainThreadQueue& mainThread;
    Logger& log;
    std::string path;
    std::map<std::string, std::vector<std::int64_t>> boards;
};

}  // namespace

std::unique_ptr<LocalGamesServices> MakeLocalGamesServices(MainThreadQueue& mainThread, Logger& log,
                                                          std::string dataFolder)
{
    return std::make_unique<LocalBoards>(mainThread, log, std::move(dataFolder));
}
