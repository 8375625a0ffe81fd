/*
 * Turns leaderboard, sign-in and saved-game calls into HTTP requests that leave one at a time. A
 * public method packs its work into a pair of functions, one that builds the request and one that
 * reads the reply, and Enqueue puts the pair in line. StartNext builds the request at the front
 * and either sends it or answers it as unsendable; Finish runs the answer and then posts the next
 * start to the main thread. Sign-in stores the token and account that later requests are built
 * with, so it has to be queued before them. The queue and its flag have no lock and rely on calls
 * and completions sharing the main thread.
 */
#include "platform/games_services.h"

#include <algorithm>
#include <deque>
#include <optional>
#include <string>
#include <utility>

#include "platform/http.h"
#include "platform/json.h"
#include "platform/log.h"
#include "platform/main_thread.h"

namespace {
constexpr const char* kGamesServicesTag = "GamesServices";
constexpr std::size_t kGamesServicesMostNameLength = 64;
// Equals 1048576 bytes. It caps the text given to the JSON parser and is separate from the 16 MiB
// cap on a reply's body set in Request.
constexpr std::size_t kGamesServicesMostJsonBytes = std::size_t{1} << 20;

// What the service takes in a path: [A-Za-z0-9_.-], no leading dot, at most 64 characters.
bool GamesServicesPlainName(const std::string& name)
{
    // The name becomes one segment of a URL path without any escaping, so a character such as '/',
    // '?' or '%' has to fail here. "level.1" passes, while "..", "a/b" and an empty name do not.
    if (name.empty() || name.size() > kGamesServicesMostNameLength || name.front() == '.') return false;
    for (const char c : name) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                           c == '_' || c == '-';
        if (!plain) return false;
    }
    return true;
}

// One empty result covers a null response, a failed request, text that does not parse and JSON
// whose top level is not an object. Callers can therefore look fields up at once when there is a
// value.
std::optional<JsonValue> GamesServicesJsonBody(const HttpResponse* response)
{
    if (!response || !response->ok()) return std::nullopt;
    JsonParse parsed = JsonValue::Parse(response->body, {.maxBytes = kGamesServicesMostJsonBytes, .maxDepth = 16});
    if (!parsed.value || parsed.value->type() != JsonValue::Type::Object) return std::nullopt;
    return std::move(*parsed.value);
}

// Tolerates incomplete entries: a missing name gives an empty string, and a played time that is
// missing or not a number gives 0.
GamesSavedGames::SavedGame GamesServicesGame(const JsonValue& body)
{
    const JsonValue* name = body.Find("name");
    const JsonValue* played = body.Find("playedSeconds");
    return {name ? name->AsString() : std::string(), played && played->IsNumber() ? played->AsDouble() : 0.0};
}

// A refusal's reason: the service's own words when it gave them, else what went wrong on the way.
std::string GamesServicesReason(const HttpResponse* response)
{
    // A null response means the request was not sent, so there is no body or error text to look
    // at.
    if (!response) return "no games service";
    const JsonParse parsed = JsonValue::Parse(response->body, {.maxBytes = 4096, .maxDepth = 4});
    const JsonValue* error = parsed.value ? parsed.value->Find("error") : nullptr;
    if (error && error->type() == JsonValue::Type::String && !error->AsString().empty()) return error->AsString();
    return response->errorText.empty() ? "the games service did not answer" : response->errorText;
}

class HttpGamesServices final : public LocalGamesServices {
public:
    HttpGamesServices(HttpClient& client, MainThreadQueue& queue, Logger& logger, LocalGamesServicesSettings given)
        : http(client), mainThread(queue), log(logger), settings(std::move(given))
    {
        while (settings.servicesUrl.ends_with('/')) settings.servicesUrl.pop_back();
    }

    void Authenticate(std::function<void(bool, const std::string&)> done) override
    {
        const std::string account = settings.account;
        Enqueue(
            [this, account]() -> std::optional<HttpRequest> {
                // Either condition leaves the request unbuilt, and the completion below then hears
                // failure with a null response.
                if (settings.servicesUrl.empty() || !GamesServicesPlainName(account)) return std::nullopt;
                return Request(HttpMethod::Post, "/games/v1/accounts/" + account + "/sign-in", false);
            },
            [this, account, done = std::move(done)](const HttpResponse* response) {
                const std::optional<JsonValue> body = GamesServicesJsonBody(response);
                // Points into the parsed body, which has to stay alive until the token has been
                // copied out.
                const JsonValue* given = body ? body->Find("token") : nullptr;
                const bool success = given && given->type() == JsonValue::Type::String && !given->AsString().empty();
                const std::string message = success ? std::string() : GamesServicesReason(response);
                // Token and account are set together, so a non-empty signedIn means there is a
                // token to send. A refused sign-in changes neither, and an earlier successful one
                // stays in force.
                if (success) {
                    token = given->AsString();
                    signedIn = account;
                }
                log.Info(success ? "Signed in " + account : "Sign-in refused: " + message, kGamesServicesTag);
                if (done) done(success, message);
            });
    }

    bool IsAuthenticated() const override { return !signedIn.empty(); }
    std::string LocalUserId() const override { return signedIn; }
    bool HasSystemFeature(const std::string&) const override { return false; }

    void ReportScore(const std::string& boardId, std::int64_t score, std::function<void(bool)> done) override
    {
        // Only the warning is given here. The call still joins the queue, where Signed refuses the
        // name, so the caller hears false in its proper turn.
        if (!GamesServicesPlainName(boardId))
            log.Warning("A score of " + std::to_string(score) + " names no leaderboard; it is not kept", kGamesServicesTag);
        JsonValue body = JsonValue::MakeObject();
        body.Set("score", score);
        Enqueue(Signed(boardId, HttpMethod::Post, "/games/v1/boards/" + boardId + "/scores", body.Dump()),
                [done = std::move(done)](const HttpResponse* response) {
                    if (done) done(response && response->ok());
                });
    }

    void LoadBoard(const std::string& boardId, std::function<void(bool, const std::vector<BoardScore>&)> done) override
    {
        Enqueue(Signed(boardId, HttpMethod::Get, "/games/v1/boards/" + boardId),
                [done = std::move(done)](const HttpResponse* response) {
                    const std::optional<JsonValue> body = GamesServicesJsonBody(response);
                    const JsonValue* listed = body ? body->Find("scores") : nullptr;
                    std::vector<BoardScore> scores;
                    for (const JsonValue& entry : listed ? listed->AsArray() : JsonValue::Array{}) {
                        const JsonValue* account = entry.Find("account");
                        const JsonValue* score = entry.Find("score");
                        // An entry lacking either field, or whose score is not an integer, is
                        // skipped without failing the whole board.
                        if (account && score && score->type() == JsonValue::Type::Int)
                            scores.push_back({account->AsString(), score->AsInt()});
                    }
                    // Success depends on the reply having a score list, so a board with no scores
                    // yet succeeds with an empty vector. The completion is called without a check
                    // and must not be empty.
                    done(listed != nullptr, scores);
                });
    }

    void SetBoardDisplay(BoardDisplay display) override { boardDisplay = std::move(display); }
    void EndRequestsBy(std::chrono::steady_clock::time_point deadline) override { endBy = deadline; }

    void ShowLeaderboard(const std::string& boardId) override
    {
        log.Info("Leaderboard shown " + boardId, kGamesServicesTag);
        if (boardDisplay) boardDisplay(boardId);
    }
    void ShowAllLeaderboards() override { log.Info("All leaderboards shown", kGamesServicesTag); }

    void Open(const std::string& name, OpenSource, ConflictPolicy policy,
              std::function<void(bool, const SavedGame&)> done) override
    {
        JsonValue body = JsonValue::MakeObject();
        body.Set("policy", policy == ConflictPolicy::KeepBase ? "keep_base" : "longest_playtime");
        Enqueue(Signed(name, HttpMethod::Post, "/games/v1/saved/" + name + "/open", body.Dump()),
                [done = std::move(done), name](const HttpResponse* response) {
                    const std::optional<JsonValue> answer = GamesServicesJsonBody(response);
                    // A failed open still hands back the requested name, with a played time of 0,
                    // so the caller can tell which game it was about.
                    done(answer.has_value(), answer ? GamesServicesGame(*answer) : SavedGame{name, 0.0});
                });
    }

    void Read(const SavedGame& game, std::function<void(bool, const Bytes&)> done) override { Load(game.name, std::move(done)); }

    void Commit(const SavedGame& game, const Bytes& data, double playedSeconds,
                std::function<void(bool, const SavedGame&)> done) override
    {
        // The body holds nothing but the save's raw bytes, so the played time travels in the
        // query. The bytes are copied into the queued call, since the caller's buffer may be gone
        // by the time its turn comes.
        const std::string path = "/games/v1/saved/" + game.name + "?played=" + JsonValue(playedSeconds).Dump();
        Enqueue(Signed(game.name, HttpMethod::Put, path, std::string(AsText(data)), "application/octet-stream"),
                [done = std::move(done), kept = SavedGame{game.name, playedSeconds}](const HttpResponse* response) {
                    done(response && response->ok(), kept);
                });
    }

    void Delete(const SavedGame& game) override { DeleteByName(game.name, {}); }

    void List(std::function<void(bool, const std::vector<SavedGame>&)> done) override
    {
        // The path holds no caller-given name, so "saved" is passed merely as a plain name that
        // satisfies the check in Signed.
        Enqueue(Signed("saved", HttpMethod::Get, "/games/v1/saved"), [done = std::move(done)](const HttpResponse* response) {
            const std::optional<JsonValue> body = GamesServicesJsonBody(response);
            const JsonValue* listed = body ? body->Find("games") : nullptr;
            std::vector<SavedGame> games;
            for (const JsonValue& entry : listed ? listed->AsArray() : JsonValue::Array{}) games.push_back(GamesServicesGame(entry));
            done(listed != nullptr, games);
        });
    }

    void Load(const std::string& name, std::function<void(bool, const Bytes&)> done) override
    {
        Enqueue(Signed(name, HttpMethod::Get, "/games/v1/saved/" + name), [done = std::move(done)](const HttpResponse* response) {
            const bool success = response && response->ok();
            // An empty save and a failure both give empty data; the flag tells them apart.
            done(success, success ? Bytes(response->body.begin(), response->body.end()) : Bytes{});
        });
    }

    void Save(const std::string& name, const Bytes& data, std::function<void(bool)> done) override
    {
        Enqueue(Signed(name, HttpMethod::Put, "/games/v1/saved/" + name, std::string(AsText(data)), "application/octet-stream"),
                [done = std::move(done)](const HttpResponse* response) {
                    if (done) done(response && response->ok());
                });
    }

    void DeleteByName(const std::string& name, std::function<void(bool)> done) override
    {
        Enqueue(Signed(name, HttpMethod::Delete, "/games/v1/saved/" + name), [done = std::move(done)](const HttpResponse* response) {
            if (done) done(response && response->ok());
        });
    }

private:
    using Build = std::function<std::optional<HttpRequest>()>;
    using Answer = std::function<void(const HttpResponse* response)>;   // null: the request could not be sent
    struct Call {
        Build build;
        Answer answer;
    };

    HttpRequest Request(HttpMethod method, const std::string& path, bool withToken) const
    {
        HttpRequest request;
        request.method = method;
        request.url = settings.servicesUrl + path;
        request.timeoutSeconds = settings.timeoutSeconds;
        request.maxBodyBytes = std::size_t{16} << 20;
        if (withToken) request.headers.Add("Authorization", "Bearer " + token);
        return request;
    }

    // A request of the signed-in account about a plain name; built when its turn comes, so a sign-in queued
    // before it is in by then.
    Build Signed(std::string name, HttpMethod method, std::string path, std::string body = {},
                 std::string contentType = "application/json")
    {
        return [this, name = std::move(name), method, path = std::move(path), body = std::move(body),
                contentType = std::move(contentType)]() -> std::optional<HttpRequest> {
            // The path was joined before the name was checked, so this check is what keeps a bad
            // name from being sent. Being signed out ends the same way, as a null response.
            if (signedIn.empty() || !GamesServicesPlainName(name)) return std::nullopt;
            HttpRequest request = Request(method, path, true);
            request.body = body;
            request.contentType = contentType;
            return request;
        };
    }

    void Enqueue(Build build, Answer answer)
    {
        calls.push_back({std::move(build), std::move(answer)});
        // While busy is set the call simply waits, including one made from inside a completion,
        // because the flag is cleared only in the task Finish posts afterwards.
        if (!busy) StartNext();
    }

    void StartNext()
    {
        if (calls.empty()) return;
        busy = true;
        Call call = std::move(calls.front());
        calls.pop_front();
        std::optional<HttpRequest> request = call.build();
        // The time left is measured as the request starts, not when it was queued. With a 10
        // second timeout and 3 seconds left it is sent with 3; with none left it is dropped and
        // answered as unsendable.
        if (request && endBy) {
            const double left = std::chrono::duration<double>(*endBy - std::chrono::steady_clock::now()).count();
            if (left <= 0.0) request.reset();
            else request->timeoutSeconds = std::min(request->timeoutSeconds, left);
        }
        if (!request) {
            // Posted so that the completion does not run inside the call that queued it. The task
            // may outlive this object, so it tests the weak pointer before touching any member.
            mainThread.Post([this, alive = std::weak_ptr<int>(lifetime), answer = std::move(call.answer)] {
                if (alive.expired()) return;
                Finish(answer, nullptr);
            });
            return;
        }
        // No lifetime test is needed here, since destroying the handle with this object keeps the
        // callback from running.
        inFlight = http.Send(std::move(*request), [this, answer = std::move(call.answer)](const HttpResponse& response) {
            Finish(answer, &response);
        });
    }

    // The next request starts once this one's completion has run, at the next turn of the main thread: the
    // handle of the request that answered is not replaced while its callback runs.
    void Finish(const Answer& answer, const HttpResponse* response)
    {
        answer(response);
        mainThread.Post([this, alive = std::weak_ptr<int>(lifetime)] {
            if (alive.expired()) return;
            busy = false;
            StartNext();
        });
    }

    HttpClient& http;
    MainThreadQueue& mainThread;
    Logger& log;
    LocalGamesServicesSettings settings;
    std::string token;
    std::string signedIn;
    BoardDisplay boardDisplay;
    std::optional<std::chrono::steady_clock::time_point> endBy;
    std::deque<Call> calls;
    bool busy = false;
    // The number is never read. Posted tasks hold weak pointers to it, which expire when this
    // object is destroyed.
    std::shared_ptr<int> lifetime = std::make_shared<int>(0);
    HttpRequestHandle inFlight;   // last: released first, so its callback never runs into a half-gone object
};

}  // namespace

// The client, queue and logger are kept by reference and must outlive the returned object.
std::unique_ptr<LocalGamesServices> MakeLocalGamesServices(HttpClient& http, MainThreadQueue& mainThread, Logger& log,
                                                          LocalGamesServicesSettings settings)
{
    return std::make_unique<HttpGamesServices>(http, mainThread, log, std::move(settings));
}
