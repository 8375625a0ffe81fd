/*
 * Carries a template from the source to the readers: a fetch fills the fetched slot, activation
 * copies it to the slot GetValue reads, and changes to either are saved to the cache file that the
 * constructor loads. Fetch calls gather in one waiting list while a single answer is pending, and
 * FinishFetch gives them all the same status. Callbacks handed to the queue or the source hold a
 * weak pointer to alive, so they do nothing once the client is gone.
 */
#include <algorithm>
#include <chrono>
#include <set>

#include "platform/files.h"
#include "platform/json.h"
#include "platform/log.h"
#include "platform/main_thread.h"
#include "platform/remote_config.h"

namespace {
constexpr const char* kRemoteConfigTag = "RemoteConfigClient";

JsonValue TemplateJson(const RemoteConfigTemplate& value)
{
    JsonValue parameters = JsonValue::MakeObject();
    for (const auto& [key, text] : value.parameters) parameters.Set(key, JsonValue(text));
    JsonValue object = JsonValue::MakeObject();
    object.Set("version", JsonValue(value.version));
    object.Set("etag", JsonValue(value.etag));
    object.Set("parameters", std::move(parameters));
    return object;
}

// A null json gives no value, just as a damaged one does; LoadCache tells the two apart by the
// pointer. A missing version or ETag is tolerated, but missing parameters or a value that is not a
// string rejects the whole template.
std::optional<RemoteConfigTemplate> TemplateFromJson(const JsonValue* json)
{
    if (!json || json->type() != JsonValue::Type::Object) return std::nullopt;
    RemoteConfigTemplate value;
    value.version = json->Find("version") ? json->Find("version")->AsInt() : 0;
    value.etag = json->Find("etag") ? json->Find("etag")->AsString() : std::string();
    const JsonValue* parameters = json->Find("parameters");
    if (!parameters || parameters->type() != JsonValue::Type::Object) return std::nullopt;
    for (const JsonValue::Member& member : parameters->AsObject()) {
        if (member.value.type() != JsonValue::Type::String) return std::nullopt;
        value.parameters.insert_or_assign(member.key, member.value.AsString());
    }
    return value;
}
}  // namespace

// What survives a restart: the last fetched template (with the time it was fetched) and the activated set.
struct RemoteConfigClient::Stored {
    std::optional<RemoteConfigTemplate> fetched;
    // Means something only while fetched holds a template; LastFetchTime reports 0 otherwise.
    std::int64_t fetchTime = 0;
    // Set once fetched has been copied to activated, so that activating again reports nothing new
    // until a different template arrives.
    bool fetchedActivated = false;
    std::optional<RemoteConfigTemplate> activated;
};

RemoteConfigClient::RemoteConfigClient(std::unique_ptr<RemoteConfigSource> source, MainThreadQueue& mainThread,
                                       Logger& logger, RemoteConfigSettings settings)
    : templateSource(std::move(source)), queue(mainThread), log(logger), config(std::move(settings)),
      stored(std::make_unique<Stored>())
{
    // Runs after the initialisers because it reads config and fills stored.
    LoadCache();
}

RemoteConfigClient::~RemoteConfigClient()
{
    *alive = false;
}

RemoteConfigCallResult RemoteConfigClient::SetDefaults(std::map<std::string, std::string, std::less<>> defaults,
                                                       std::function<void()> done)
{
    // Replaces the whole set rather than merging, so a key absent from the new defaults is gone.
    // Readers see the change at once, before done runs.
    defaultValues = std::move(defaults);
    std::weak_ptr<bool> living = alive;
    queue.Post([living, done = std::move(done)] {
        if (living.lock() && done) done();
    });
    return {};
}

void RemoteConfigClient::Fetch(double cacheExpirationSeconds, FetchDone done)
{
    // Joins the list before the test below, so a call that finds a request under way is still
    // answered.
    if (done) waitingFetches.push_back(std::move(done));
    if (requesting) return;   // the request under way answers every caller
    if (KeptFetchIsFresh(cacheExpirationSeconds)) {
        std::weak_ptr<bool> living = alive;
        // Set although the service is not asked: a second Fetch before the queue runs then joins
        // the list instead of posting another completion.
        requesting = true;
        lastStatus = RemoteConfigFetchStatus::Pending;
        queue.Post([this, living] {
            if (living.lock()) FinishFetch(RemoteConfigFetchStatus::Success);
        });
        return;
    }
    requesting = true;
    lastStatus = RemoteConfigFetchStatus::Pending;
    std::weak_ptr<bool> living = alive;
    templateSource->Request(stored->fetched ? stored->fetched->etag : std::string(), [this, living](RemoteConfigReply reply) {
        if (living.lock()) OnReply(std::move(reply));
    });
}

// A kept fetch from ahead of the clock (a clock set back, or a damaged cache) is expired: taking it as fresh
// would never ask the service again. The age is taken in unsigned arithmetic, which holds any distance
// between two int64 times.
bool RemoteConfigClient::KeptFetchIsFresh(double cacheExpirationSeconds) const
{
    // Written as a negated comparison so that a NaN expiry also counts as expired.
    if (!stored->fetched || !(cacheExpirationSeconds > 0)) return false;
    const std::int64_t now = Now();
    if (stored->fetchTime > now) return false;
    const std::uint64_t age = static_cast<std::uint64_t>(now) - static_cast<std::uint64_t>(stored->fetchTime);
    // The limit itself is expired: a template fetched at 1000 with an expiry of 600 is fresh at
    // 1599 and not at 1600.
    return static_cast<double>(age) < cacheExpirationSeconds;
}

void RemoteConfigClient::OnReply(RemoteConfigReply reply)
{
    switch (reply.kind) {
    case RemoteConfigReply::Kind::Template:
        // Two empty ETags prove nothing about the contents, so a template without one is stored as
        // new.
        if (stored->fetched && !reply.value.etag.empty() && reply.value.etag == stored->fetched->etag) {
            stored->fetchTime = Now();   // the same template again: unchanged, and still activated if it was
            SaveCache();
            FinishFetch(RemoteConfigFetchStatus::Success);
            return;
        }
        stored->fetched = std::move(reply.value);
        stored->fetchTime = Now();
        stored->fetchedActivated = false;
        SaveCache();
        FinishFetch(RemoteConfigFetchStatus::Success);
        return;
    // fetchedActivated stays as it was: a template still waiting for activation keeps waiting, and
    // only its age starts again.
    case RemoteConfigReply::Kind::NotModified:
        if (stored->fetched) {
            stored->fetchTime = Now();
            SaveCache();
            FinishFetch(RemoteConfigFetchStatus::Success);
            return;
        }
        reply.error = "the service answered 'not modified' to a client that holds no template";
        reply.reason = RemoteConfigFailureReason::Error;
        break;
    case RemoteConfigReply::Kind::Failed:
        break;
    }
    log.Warning("fetch failed: " + reply.error, kRemoteConfigTag);
    // Set before the callbacks run, since they may ask for the reason. A failure leaves the kept
    // template and its fetch time alone, and a later success does not reset the reason.
    lastReason = reply.reason;
    FinishFetch(RemoteConfigFetchStatus::Failure);
}

// The flag is cleared and the list moved out before any callback runs, so a callback may call
// Fetch again: that starts a new round with its own list and cannot disturb this loop.
void RemoteConfigClient::FinishFetch(RemoteConfigFetchStatus status)
{
    requesting = false;
    lastStatus = status;
    std::vector<FetchDone> callers = std::move(waitingFetches);
    waitingFetches.clear();
    for (FetchDone& done : callers) done(status);
}

void RemoteConfigClient::Activate(std::function<void(bool activated)> done)
{
    const bool newer = stored->fetched && !stored->fetchedActivated;
    if (newer) {
        // A copy, because the fetched template is still needed for its ETag and age at the next
        // fetch.
        stored->activated = stored->fetched;
        stored->fetchedActivated = true;
        SaveCache();
    }
    std::weak_ptr<bool> living = alive;
    queue.Post([living, newer, done = std::move(done)] {
        if (living.lock() && done) done(newer);
    });
}

RemoteConfigValue RemoteConfigClient::GetValue(std::string_view key) const
{
    if (stored->activated) {
        // An activated value wins even when its text is empty; the default is used only when the
        // key is absent.
        const auto found = stored->activated->parameters.find(key);
        if (found != stored->activated->parameters.end()) return {found->second, RemoteConfigValueSource::Remote};
    }
    const auto fallback = defaultValues.find(key);
    if (fallback != defaultValues.end()) return {fallback->second, RemoteConfigValueSource::Default};
    return {};
}

std::int64_t RemoteConfigClient::LastFetchTime() const
{
    return stored->fetched ? stored->fetchTime : 0;
}

std::vector<std::string> RemoteConfigClient::Keys() const
{
    // The set merges keys present in both layers and sorts them. Keys fetched but not yet
    // activated are left out.
    std::set<std::string> keys;
    for (const auto& [key, value] : defaultValues) keys.insert(key);
    if (stored->activated)
        for (const auto& [key, value] : stored->activated->parameters) keys.insert(key);
    return {keys.begin(), keys.end()};
}

std::int64_t RemoteConfigClient::activatedVersion() const
{
    return stored->activated ? stored->activated->version : 0;
}

std::int64_t RemoteConfigClient::fetchedVersion() const
{
    return stored->fetched ? stored->fetched->version : 0;
}

std::int64_t RemoteConfigClient::Now() const
{
    if (config.clockSeconds) return config.clockSeconds();
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

void RemoteConfigClient::SaveCache()
{
    if (config.cacheFile.empty()) return;
    JsonValue root = JsonValue::MakeObject();
    if (stored->fetched) {
        root.Set("fetched", TemplateJson(*stored->fetched));
        root.Set("fetch_time", JsonValue(stored->fetchTime));
        root.Set("fetched_activated", JsonValue(stored->fetchedActivated));
    }
    if (stored->activated) root.Set("activated", TemplateJson(*stored->activated));
    const std::string text = root.Dump();
    const std::size_t slash = config.cacheFile.rfind(kDirectorySeparator);
    if (slash != std::string::npos) Files::CreateDirectory(config.cacheFile.substr(0, slash));
    const FileResult written = Files::WriteAtomically(config.cacheFile, AsByteView(text));
    // A failed write is only logged; the state in memory stands and this run goes on with it.
    if (!written) log.Error("cannot keep the configuration for the next start: " + written.error, kRemoteConfigTag);
}

void RemoteConfigClient::LoadCache()
{
    if (config.cacheFile.empty() || !Files::Exists(config.cacheFile)) return;
    const TextRead text = Files::ReadAllText(config.cacheFile);
    std::optional<JsonValue> root;
    if (text.value) {
        JsonLimits limits;
        // The file holds up to two templates plus JSON overhead, so it is allowed 4 x 4 MiB = 16
        // MiB, more than a single template.
        limits.maxBytes = 4 * kRemoteConfigTemplateMaxBytes;
        root = JsonValue::Parse(*text.value, limits).value;
    }
    const bool usable = root && root->type() == JsonValue::Type::Object;
    const JsonValue* fetched = usable ? root->Find("fetched") : nullptr;
    const JsonValue* activated = usable ? root->Find("activated") : nullptr;
    Stored loaded;
    loaded.fetched = TemplateFromJson(fetched);
    loaded.activated = TemplateFromJson(activated);
    // An absent entry is normal, for instance before the first activation; an entry that is
    // present but gives no template condemns the whole file. stored is untouched until the end, so
    // this path leaves the client empty.
    if (!usable || (fetched && !loaded.fetched) || (activated && !loaded.activated)) {
        const std::string aside = config.cacheFile + ".corrupt";
        // Moved away so that the next SaveCache does not overwrite the damaged file.
        Files::RenameOver(config.cacheFile, aside);
        log.Error("the kept configuration '" + config.cacheFile + "' is unreadable; it was set aside as '" + aside +
                      "' and the client starts without one",
                  kRemoteConfigTag);
        return;
    }
    if (loaded.fetched) {
        // A missing time becomes 0, so with a present-day clock the template is older than any
        // ordinary expiry and the next fetch asks the service.
        loaded.fetchTime = root->Find("fetch_time") ? root->Find("fetch_time")->AsInt() : 0;
        loaded.fetchedActivated = root->Find("fetched_activated") && root->Find("fetched_activated")->AsBool();
    }
    *stored = std::move(loaded);
}
