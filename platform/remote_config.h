// platform/remote_config.h: the client of the remote-configuration service.
//
// The service holds a template: a version and a value per key, all as text. The client keeps three layers:
// the defaults the game sets each run, the last fetched template, and the activated set that readers see.
// A key reads from the activated set, else from the defaults, else as an empty static value.
//
//   defaults ──SetDefaults──┐
//   service ──Fetch(expiry)─┴─> fetched ──Activate──> activated ──> GetValue(key)
//
// A fetch within the cache expiry is answered from the last fetched template without asking the service, so a
// long expiry lets an offline start use what was fetched before; an expiry of 0 always asks, and so does a
// kept fetch whose time is ahead of the clock. The fetched and
// the activated templates are kept in one cache file in the data folder, replaced atomically on every change,
// so a crash never leaves a half-written set and the next start sees the last activated set.
//
// Every completion arrives through the main-thread queue, never inside the call that started it. Nothing here
// throws: refused calls and unreadable replies come back as results with an error text. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class HttpClient;
class Logger;
class MainThreadQueue;

enum class RemoteConfigFetchStatus { Success = 0, Failure = 1, Pending = 2 };
enum class RemoteConfigFailureReason { Invalid = 0, Throttled = 1, Error = 2 };
enum class RemoteConfigValueSource { Static = 0, Default = 1, Remote = 2 };

template <class T>
struct RemoteConfigRead {
    std::optional<T> value;
    std::string error;   // why the text is not of the asked type
};

// One key's value as the game reads it. A static value (the key is nowhere) reads as 0, false or "".
struct RemoteConfigValue {
    std::string text;
    RemoteConfigValueSource source = RemoteConfigValueSource::Static;

    RemoteConfigRead<std::int64_t> AsInt64() const;   // a whole decimal number
    RemoteConfigRead<double> AsDouble() const;        // invariant form: sign, point, exponent
    RemoteConfigRead<bool> AsBool() const;            // true/t/yes/y/on/1 or false/f/no/n/off/0/"", any case
    const std::string& AsString() const { return text; }
};

// The service's template: what a fetch brings.
struct RemoteConfigTemplate {
    std::int64_t version = 0;
    std::string etag;
    std::map<std::string, std::string, std::less<>> parameters;
};

struct RemoteConfigTemplateParse {
    std::optional<RemoteConfigTemplate> value;
    std::string error;
};

// The template's text form: {"version": 7, "parameters": {"key": "value", ...}}. A value that is not a string
// (a number, a boolean, an object) stands for its compact JSON text. At most kRemoteConfigTemplateMaxBytes.
RemoteConfigTemplateParse ParseRemoteConfigTemplate(std::string_view text);
// The served form: every value as a string, keys sorted; the ETag is not part of it.
std::string RemoteConfigTemplateText(const RemoteConfigTemplate& value);
// A strong ETag for a served text: the same text always gives the same tag.
std::string RemoteConfigEtag(std::string_view servedText);
inline constexpr std::size_t kRemoteConfigTemplateMaxBytes = std::size_t{4} << 20;
// Where the online-services app serves the template, below its base address.
inline constexpr std::string_view kRemoteConfigServicePath = "/remote-config/v1/template";

// What one request to the service brought back.
struct RemoteConfigReply {
    enum class Kind { Template, NotModified, Failed };
    Kind kind = Kind::Failed;
    RemoteConfigTemplate value;                                       // Template only
    RemoteConfigFailureReason reason = RemoteConfigFailureReason::Error;   // Failed only
    std::string error;                                                // Failed only
};

// Where templates come from: the service over HTTP, or a local file. A source calls back once per request,
// through the main-thread queue; a source that goes away calls back no more.
class RemoteConfigSource {
public:
    using Done = std::function<void(RemoteConfigReply)>;
    virtual ~RemoteConfigSource() = default;
    // `knownEtag` is the ETag of the template already held (empty for none): an unchanged template may then
    // come back as NotModified.
    virtual void Request(const std::string& knownEtag, Done done) = 0;
};

// GET on `url` with a time-out on every request, sending the held template's ETag as If-None-Match: 200
// carries a template (parsed on the HTTP worker), 304 means unchanged, 429 is throttling; any other answer, no
// answer, a time-out or a body that is no template is a failure.
std::unique_ptr<RemoteConfigSource> MakeHttpRemoteConfigSource(HttpClient& http, std::string url, double timeoutSeconds);
// Reads the template file on every request; its ETag is that of its served form.
std::unique_ptr<RemoteConfigSource> MakeFileRemoteConfigSource(std::string path, MainThreadQueue& mainThread);
// A scripted source for tests and the headless stand-in: answers each request with the next queued reply
// (a failure once the queue is empty), through the main-thread queue.
class ScriptedRemoteConfigSource final : public RemoteConfigSource {
public:
    explicit ScriptedRemoteConfigSource(MainThreadQueue& mainThread);
    ~ScriptedRemoteConfigSource() override;
    void Queue(RemoteConfigReply reply) { replies.push_back(std::move(reply)); }
    void Request(const std::string& knownEtag, Done done) override;
    int requests() const { return requestCount; }
    const std::string& lastKnownEtag() const { return lastEtag; }

private:
    MainThreadQueue& queue;
    std::vector<RemoteConfigReply> replies;
    std::shared_ptr<bool> alive;
    int requestCount = 0;
    std::string lastEtag;
};

struct RemoteConfigCallResult {
    std::string error;   // empty when the call was taken
    bool ok() const { return error.empty(); }
};

// The game-facing verbs, so that the game's fetcher can be driven by a scripted stand-in in tests.
class RemoteConfigService {
public:
    using FetchDone = std::function<void(RemoteConfigFetchStatus)>;
    virtual ~RemoteConfigService() = default;
    // Refused at once (an error, and `done` is never called) when the client is not ready; otherwise `done`
    // follows through the queue.
    virtual RemoteConfigCallResult SetDefaults(std::map<std::string, std::string, std::less<>> defaults,
                                               std::function<void()> done) = 0;
    virtual void Fetch(double cacheExpirationSeconds, FetchDone done) = 0;
    // `done(true)` when a newer fetched template became the activated set.
    virtual void Activate(std::function<void(bool activated)> done) = 0;
    virtual RemoteConfigValue GetValue(std::string_view key) const = 0;
    virtual RemoteConfigFetchStatus LastFetchStatus() const = 0;
    virtual RemoteConfigFailureReason LastFailureReason() const = 0;
    virtual std::int64_t LastFetchTime() const = 0;   // Unix seconds of the last successful fetch; 0 for never
};

struct RemoteConfigSettings {
    std::string cacheFile;                     // in the data folder; empty keeps nothing between runs
    std::function<std::int64_t()> clockSeconds;   // Unix seconds; the system clock when empty
};

class RemoteConfigClient final : public RemoteConfigService {
public:
    // Loads the cache file; one that cannot be read is logged, set aside as "<file>.corrupt" and the client
    // starts empty.
    RemoteConfigClient(std::unique_ptr<RemoteConfigSource> source, MainThreadQueue& mainThread, Logger& log,
                       RemoteConfigSettings settings);
    ~RemoteConfigClient() override;
    RemoteConfigClient(const RemoteConfigClient&) = delete;
    RemoteConfigClient& operator=(const RemoteConfigClient&) = delete;

    RemoteConfigCallResult SetDefaults(std::map<std::string, std::string, std::less<>> defaults,
                                       std::function<void()> done) override;
    void Fetch(double cacheExpirationSeconds, FetchDone done) override;
    void Activate(std::function<void(bool activated)> done) override;
    RemoteConfigValue GetValue(std::string_view key) const override;
    RemoteConfigFetchStatus LastFetchStatus() const override { return lastStatus; }
    RemoteConfigFailureReason LastFailureReason() const override { return lastReason; }
    std::int64_t LastFetchTime() const override;

    std::vector<std::string> Keys() const;          // of the activated set and the defaults, sorted
    std::int64_t activatedVersion() const;          // 0 when nothing was ever activated
    std::int64_t fetchedVersion() const;

private:
    struct Stored;
    bool KeptFetchIsFresh(double cacheExpirationSeconds) const;
    void OnReply(RemoteConfigReply reply);
    void FinishFetch(RemoteConfigFetchStatus status);
    void SaveCache();
    void LoadCache();
    std::int64_t Now() const;

    std::unique_ptr<RemoteConfigSource> templateSource;
    MainThreadQueue& queue;
    Logger& log;
    RemoteConfigSettings config;
    std::unique_ptr<Stored> stored;
    std::map<std::string, std::string, std::less<>> defaultValues;
    std::vector<FetchDone> waitingFetches;   // calls made while a request is under way
    // Before the first fetch of a run: Failure with the reason Invalid.
    RemoteConfigFetchStatus lastStatus = RemoteConfigFetchStatus::Failure;
    RemoteConfigFailureReason lastReason = RemoteConfigFailureReason::Invalid;
    bool requesting = false;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};
