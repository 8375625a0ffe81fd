/*
 * Plays an ads network from settings alone, with random draws for fills and delays in place of
 * real requests. Load settles its outcome at once and tells it later through After; a fill puts
 * the unit in the loaded set, from which a full-screen Show takes it out again. Callbacks run from
 * delayed work, and most calls and events also pass through Record to the log file. The functions
 * at the end read the settings from JSON and fall back to defaults as a whole on an error.
 */
#include "platform/ads.h"

#include <cmath>
#include <map>
#include <random>
#include <set>
#include <utility>

#include "platform/files.h"
#include "platform/json.h"
#include "platform/log.h"
#include "platform/delayed_posts.h"
#include "platform/main_thread.h"

namespace {
constexpr const char* kLogTag = "Ads";

const char* FormatName(AdFormat format)
{
    switch (format) {
    case AdFormat::Banner: return "banner";
    case AdFormat::Interstitial: return "interstitial";
    case AdFormat::Rewarded: return "rewarded";
    }
    return "ad";
}

// A simulated network. Delays are measured on the settings' clock: the answer re-posts itself each drain until it
// is due, so a delayed answer still arrives between frames. Answers still waiting when the network goes are dropped.
class LocalAds final : public LocalAdsNetwork {
public:
    LocalAds(MainThreadQueue& queue, Logger& logger, LocalAdsSettings values)
        : mainThread(queue), log(logger), settings(std::move(values)), draws(settings.seed)
    {
    }

    void Initialize(std::function<void(const AdsInitStatus&)> done) override
    {
        Record("initialize", nullptr, {}, {}, "requested");
        // Even an answer without delay goes through After, so that done never runs inside
        // Initialize.
        After(0.0, [this, done = std::move(done)] {
            Record("initialize", nullptr, {}, {}, "ready");
            if (done) done(AdsInitStatus{{{"LocalAdsNetwork", "Ready"}}});
        });
    }

    void Load(AdFormat format, const std::string& adUnitId, const AdRequest& request,
              std::function<void(const AdError*)> done) override
    {
        JsonValue extras = JsonValue::MakeObject();
        for (const auto& [key, value] : request.mediationExtras) extras.Set(key, value);
        Record("load", &format, adUnitId, {}, "requested", std::move(extras));
        const LocalAdUnitSettings unit = UnitSettings(adUnitId);
        // The draw lies in [0, 1), so by itself a rate of 1 fills each load and a rate of 0 none;
        // at 0.3 a draw of 0.25 fills and 0.6 does not. It is made even when the unit holds an ad
        // or is set to fail, so the seeded sequence advances by one per load whatever the outcome.
        const bool drawn = std::uniform_real_distribution<double>(0.0, 1.0)(draws) < unit.fillRate;
        const bool fills = drawn || loaded.contains({format, adUnitId});   // a held ad answers the load
        const bool fails = unit.failure == "load";
        // Outcome and latency are captured by value: showing or destroying the unit's ad during
        // the wait does not change the answer.
        After(unit.loadLatencySeconds, [this, format, adUnitId, fills, fails, latency = unit.loadLatencySeconds,
                                        done = std::move(done)] {
            // A scripted failure comes before a fill, so it is reported even for a unit that holds
            // an ad, and that ad stays loaded.
            if (fails || !fills) {
                const AdError error = fails ? AdError{2, "Network error.", "LocalAdsNetwork"}
                                            : AdError{3, "No fill.", "LocalAdsNetwork"};
                log.Info(std::string("No ") + FormatName(format) + " ad for " + adUnitId, kLogTag);
                Record("load_failed", &format, adUnitId, {}, error.message);
                // The error lives only for this call, so done must copy whatever it wants to keep.
                if (done) done(&error);
                return;
            }
            // Filled before done runs, so a callback that asks IsLoaded or calls Show straight
            // away finds the ad.
            Fill(format, adUnitId, latency);
            Record("loaded", &format, adUnitId, {}, "filled");
            if (done) done(nullptr);
        });
    }

    bool IsLoaded(AdFormat format, const std::string& adUnitId) const override
    {
        return loaded.contains({format, adUnitId});
    }

    std::optional<AdResponseInfo> ResponseInfo(AdFormat format, const std::string& adUnitId) const override
    {
        // Looked up apart from the loaded set, because Show and Destroy take a unit out of that
        // set and leave its response here.
        const auto found = responses.find({format, adUnitId});
        if (found == responses.end()) return std::nullopt;
        return found->second;
    }

    void Show(AdFormat format, const std::string& adUnitId, AdShowCallbacks callbacks) override
    {
        // Only a loaded banner leaves here; an empty one goes on to the same not-ready answer as
        // the full-screen formats.
        if (format == AdFormat::Banner && loaded.contains({format, adUnitId})) return ShowBanner(adUnitId, std::move(callbacks));
        const LocalAdUnitSettings unit = UnitSettings(adUnitId);
        // The ad is taken before the failure test, so a scripted show failure uses it up as well.
        // IsLoaded is false as soon as Show returns, and wasLoaded keeps the two errors apart: 4
        // for an ad that failed, 1 for none.
        const bool wasLoaded = loaded.erase({format, adUnitId}) > 0;
        if (!wasLoaded || unit.failure == "show") {
            Record("show", &format, adUnitId, callbacks.placement, wasLoaded ? "failed" : "not_ready");
            After(0.0, [this, format, adUnitId, wasLoaded, callbacks = std::move(callbacks)] {
                const AdError error = wasLoaded ? AdError{4, "The ad failed to show.", "LocalAdsNetwork"}
                                                : AdError{1, "The ad is not ready.", "LocalAdsNetwork"};
                Record("show_failed", &format, adUnitId, callbacks.placement, error.message);
                if (callbacks.failedToShow) callbacks.failedToShow(error);
            });
            return;
        }
        log.Info(std::string("Showing ") + FormatName(format) + " ad " + adUnitId, kLogTag);
        Record("show", &format, adUnitId, callbacks.placement, "shown");
        // Two delayed answers, the opening and the closing, need the same callbacks; moving them
        // into the first would leave the second with none.
        auto shared = std::make_shared<AdShowCallbacks>(std::move(callbacks));
        After(0.0, [this, format, adUnitId, shared] {
            Record("opened", &format, adUnitId, shared->placement, "opened");
            if (shared->opened) shared->opened();
            Record("impression", &format, adUnitId, shared->placement, "impression");
            if (shared->impression) shared->impression();
        });
        const bool pays = format == AdFormat::Rewarded && settings.grantsReward;
        // The time counts from this call, not from the opening: with showSeconds 2 the closing is
        // due 2 s after Show.
        After(unit.showSeconds, [this, format, adUnitId, shared, pays] {
            if (pays) Record("rewarded", &format, adUnitId, shared->placement, "coins");
            // Told before closed, so that a closed handler can already know whether the reward
            // came.
            if (pays && shared->rewarded) shared->rewarded(AdReward{"coins", 1.0});
            Record("closed", &format, adUnitId, shared->placement, "closed");
            if (shared->closed) shared->closed();
        });
    }

    void Hide(AdFormat format, const std::string& adUnitId) override
    {
        // The erase in the condition does the hiding; a full-screen format or a banner that is not
        // on screen ends here without a log line.
        if (format != AdFormat::Banner || bannersShown.erase(adUnitId) == 0) return;
        Record("banner_hidden", &format, adUnitId, {}, "hidden");
    }

    void Destroy(AdFormat format, const std::string& adUnitId) override
    {
        // The unit is empty afterwards, so its next Load depends on a new draw, and a banner must
        // be loaded again before it can be shown.
        loaded.erase({format, adUnitId});
        if (format == AdFormat::Banner) bannersShown.erase(adUnitId);
    }

    // Makes no draw and writes no log line, so a preloaded unit does not shift the fills of later
    // loads.
    void Preload(AdFormat format, const std::string& adUnitId) override { Fill(format, adUnitId, 0.0); }

    void SetRequestConfiguration(const AdsRequestConfiguration& configuration) override
    {
        requestConfiguration = configuration;
    }

    void SetConsent(const std::string& partner, const std::string& call, const std::string& value, bool granted) override
    {
        // Consent has fields that Record does not write, so it builds its own line. It must test
        // the path itself, because Append does not.
        if (settings.logPath.empty()) return;
        JsonValue line = JsonValue::MakeObject();
        line.Set("time", Now());
        line.Set("kind", "consent");
        line.Set("partner", partner);
        line.Set("call", call);
        line.Set("value", value);
        line.Set("granted", granted);
        Append(line);
    }

    // The stand-in has nothing to inspect: its inspector closes at once.
    void OpenAdInspector(std::function<void(const AdError*)> closed) override
    {
        After(0.0, [this, closed = std::move(closed)] {
            Record("inspector", nullptr, {}, {}, "closed");
            if (closed) closed(nullptr);
        });
    }

private:
    double Now() const { return delayed.Now(); }

    // A banner stays loaded while shown; showing it again changes nothing.
    void ShowBanner(const std::string& adUnitId, AdShowCallbacks callbacks)
    {
        // The insert fails for a banner already on screen; the new callbacks are then dropped and
        // no second impression is reported.
        if (!bannersShown.insert(adUnitId).second) return;
        const AdFormat format = AdFormat::Banner;
        Record("banner_shown", &format, adUnitId, callbacks.placement, "shown");
        After(0.0, [this, format, adUnitId, callbacks = std::move(callbacks)] {
            Record("impression", &format, adUnitId, callbacks.placement, "impression");
            if (callbacks.impression) callbacks.impression();
        });
    }

    // The unit holds an ad, answered by the one local adapter; its response stays until the next fill.
    void Fill(AdFormat format, const std::string& adUnitId, double latencySeconds)
    {
        loaded.insert({format, adUnitId});
        // The latency is told in whole milliseconds: 0.5 s gives 500, and a preloaded ad gives 0.
        AdAdapterResponseInfo adapter{"local", "local-" + adUnitId, adUnitId, "LocalAdsNetwork", "LocalAdsNetworkAdapter",
                                      static_cast<std::int64_t>(std::llround(latencySeconds * 1000.0)),
                                      {{"ad_unit", adUnitId}}};
        // The counter is shared by all units and raised first, so the ids run local-response-1,
        // local-response-2 and so on within one network.
        responses[{format, adUnitId}] = AdResponseInfo{"local-response-" + std::to_string(++responsesGiven),
                                                        std::move(adapter), {{"mediation_group_name", "local"}}};
    }

    LocalAdUnitSettings UnitSettings(const std::string& adUnitId) const
    {
        const auto found = settings.units.find(adUnitId);
        // An entry is used whole. Nothing is merged here, because ReadSettings has already laid
        // each entry of the file over the defaults.
        if (found != settings.units.end()) return found->second;
        return {settings.fillRate, settings.loadLatencySeconds, settings.showSeconds, {}};
    }

    // One line of the log: {"time", "kind", "format", "unit", "placement", "extras", "outcome"}.
    void Record(const char* kind, const AdFormat* format, const std::string& unit, const std::string& placement,
                const std::string& outcome, JsonValue extras = JsonValue::MakeObject())
    {
        // Tested before the line is built, so that a run without a log does no JSON work.
        if (settings.logPath.empty()) return;
        JsonValue line = JsonValue::MakeObject();
        line.Set("time", Now());
        line.Set("kind", kind);
        // Calls that concern no single ad, such as initialize and inspector, pass null and get an
        // empty format.
        line.Set("format", format ? FormatName(*format) : "");
        line.Set("unit", unit);
        line.Set("placement", placement);
        line.Set("extras", std::move(extras));
        line.Set("outcome", outcome);
        Append(line);
    }

    void Append(const JsonValue& line)
    {
        // Opened for each line, so after a failure the next line is tried again; only the warning
        // is held back.
        FileStreamOpen file = FileStream::Open(settings.logPath, FileMode::Append, FileAccess::Write);
        if (!file.value) {
            ReportLogError(file.error);
            return;
        }
        const FileResult written = file.value->Write(AsByteView(line.Dump() + "\n"));
        if (!written) ReportLogError(written.error);
    }

    // One warning per network: a log that cannot be written must not flood the game's log.
    void ReportLogError(const std::string& error)
    {
        if (logErrorReported) return;
        logErrorReported = true;
        log.Warning("The ads log cannot be written: " + error, kLogTag);
    }

    void After(double seconds, std::function<void()> work) { delayed.After(seconds, std::move(work)); }

    MainThreadQueue& mainThread;
    Logger& log;
    LocalAdsSettings settings;
    // Must stay declared after settings, as the constructor seeds it from the stored settings once
    // the parameter has been moved from.
    std::mt19937_64 draws;
    // Keyed by format and id together, so one id can hold an ad in each format; bannersShown needs
    // only the id.
    std::set<std::pair<AdFormat, std::string>> loaded;
    std::set<std::string> bannersShown;
    std::map<std::pair<AdFormat, std::string>, AdResponseInfo> responses;
    std::uint64_t responsesGiven = 0;
    AdsRequestConfiguration requestConfiguration;
    bool logErrorReported = false;
    // Declared last, so that it is built from a ready queue and clock and destroyed before the
    // state its waiting answers use.
    DelayedPosts delayed{mainThread, settings.realSeconds};
};

// Returns an error text without its subject, or an empty string on success; the caller puts the
// entry's name in front, as in "units.x showSeconds is not a number of 0 or more". Keys that are
// missing leave the caller's values in the unit.
std::string ReadUnit(const JsonValue& value, LocalAdUnitSettings& unit)
{
    if (value.type() != JsonValue::Type::Object) return "is not an object";
    const auto number = [&value](const char* key, double& target) -> std::string {
        const JsonValue* found = value.Find(key);
        if (!found) return {};
        if (!found->IsNumber() || found->AsDouble() < 0.0) return std::string(key) + " is not a number of 0 or more";
        target = found->AsDouble();
        return {};
    };
    for (const auto& [key, target] : {std::pair{"fillRate", &unit.fillRate},
                                      std::pair{"loadLatencySeconds", &unit.loadLatencySeconds},
                                      std::pair{"showSeconds", &unit.showSeconds}}) {
        if (std::string error = number(key, *target); !error.empty()) return error;
    }
    if (const JsonValue* failure = value.Find("failure")) {
        const std::string& text = failure->AsString();
        if (failure->type() != JsonValue::Type::String || (!text.empty() && text != "load" && text != "show"))
            return "failure is not \"\", \"load\" or \"show\"";
        unit.failure = text;
    }
    return {};
}

std::string ReadSettings(const JsonValue& root, LocalAdsSettings& settings)
{
    // Starts from a unit's own defaults (1, 0.5, 2), not from the zeros of LocalAdsSettings, so a
    // file without "default" still fills.
    LocalAdUnitSettings defaults;
    if (const JsonValue* value = root.Find("default")) {
        if (std::string error = ReadUnit(*value, defaults); !error.empty()) return "default " + error;
    }
    settings.fillRate = defaults.fillRate;
    settings.loadLatencySeconds = defaults.loadLatencySeconds;
    settings.showSeconds = defaults.showSeconds;
    const JsonValue* units = root.Find("units");
    if (!units) return {};
    if (units->type() != JsonValue::Type::Object) return "units is not an object";
    for (const JsonValue::Member& member : units->AsObject()) {
        // Each unit begins as a copy of the defaults: with a default showSeconds of 5, a unit that
        // gives only a fillRate of 0 never fills by draw but keeps the 5 s.
        LocalAdUnitSettings unit = defaults;
        if (std::string error = ReadUnit(member.value, unit); !error.empty()) return "units." + member.key + " " + error;
        settings.units[member.key] = unit;
    }
    return {};
}

// The clock is not set here; a caller that wants the delays to count must add realSeconds to the
// result.
LocalAdsSettings DefaultFileSettings(const std::string& dataFolder)
{
    const LocalAdUnitSettings defaults;
    LocalAdsSettings settings;
    settings.fillRate = defaults.fillRate;
    settings.loadLatencySeconds = defaults.loadLatencySeconds;
    settings.showSeconds = defaults.showSeconds;
    settings.logPath = Files::Combine(dataFolder, kAdsLogFile);
    return settings;
}
}  // namespace

LocalAdsSettingsRead ReadLocalAdsSettings(const std::string& dataFolder)
{
    // Begins with the defaults, so that each early return below hands back usable settings.
    LocalAdsSettingsRead result{DefaultFileSettings(dataFolder), {}};
    const std::string path = Files::Combine(dataFolder, kAdsSettingsFile);
    if (!Files::Exists(path)) return result;
    const TextRead text = Files::ReadAllText(path);
    // A failed read is turned into a failed parse, so the one test below covers both and keeps the
    // read's error text.
    const JsonParse parsed = text.value ? JsonValue::Parse(*text.value) : JsonParse{std::nullopt, text.error};
    if (!parsed.value || parsed.value->type() != JsonValue::Type::Object) {
        result.error = path + ": not a JSON object " + parsed.error;
        return result;
    }
    // Read into a second copy: an error in a later unit, after earlier ones were stored, leaves
    // the defaults in the result untouched.
    LocalAdsSettings read = DefaultFileSettings(dataFolder);
    if (std::string error = ReadSettings(*parsed.value, read); !error.empty()) {
        result.error = path + ": " + error;
        return result;
    }
    result.settings = std::move(read);
    return result;
}

std::unique_ptr<LocalAdsNetwork> MakeLocalAdsNetwork(MainThreadQueue& mainThread, Logger& log, LocalAdsSettings settings)
{
    return std::make_unique<LocalAds>(mainThread, log, std::move(settings));
}
