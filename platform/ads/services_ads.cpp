/*
 * Runs an ads network whose decisions come from an app reached over HTTP: start-up and load
 * requests go out, and the JSON answers become adapter states, errors or fills. A fill is kept per
 * format and ad-unit id as a script, and a later show plays that script back through timed posts
 * that run the caller's callbacks. Requests, outcomes and ad events are also written to a journal.
 * A full-screen show uses its fill up, while a banner's fill stays until a new load replaces it or
 * it is destroyed. The factory function at the end is the way to get an instance.
 */
#include "platform/ads.h"

#include <array>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <utility>

#include "ads_journal.h"
#include "ads_on_screen.h"
#include "platform/delayed_posts.h"
#include "platform/http.h"
#include "platform/json.h"
#include "platform/log.h"
#include "platform/main_thread.h"

namespace {
constexpr const char* kServicesAdsTag = "Ads";
constexpr const char* kServicesAdsDomain = "local.ads";
// Names looked up in the start-up answer. A name the answer lacks is still reported, as
// "not_ready", and names outside this list are ignored.
constexpr std::array<const char*, 5> kServicesAdsAdapters{"first", "second", "third", "fourth", "fifth"};

const char* ServicesAdsFormatName(AdFormat format)
{
    switch (format) {
    case AdFormat::Banner: return "banner";
    case AdFormat::Interstitial: return "interstitial";
    case AdFormat::Rewarded: return "rewarded";
    }
    // Covers a value outside the three cases, as the switch has no default.
    return "ad";
}

// The presence of an object is what makes an error: null or another JSON type gives none, while an
// empty object gives an error with the internal-error code, an empty message and the default
// domain.
std::optional<AdError> ServicesAdsError(const JsonValue* value)
{
    if (!value || value->type() != JsonValue::Type::Object) return std::nullopt;
    const JsonValue* code = value->Find("code");
    const JsonValue* message = value->Find("message");
    const JsonValue* domain = value->Find("domain");
    AdError error{code && code->IsNumber() ? static_cast<int>(code->AsInt()) : AdsErrorCode::kInternalError,
                  message && message->type() == JsonValue::Type::String ? message->AsString() : std::string(),
                  domain && domain->type() == JsonValue::Type::String ? domain->AsString() : std::string(kServicesAdsDomain)};
    return error;
}

// Reads the click rate as well as durations. A missing, non-numeric, zero or negative value gives
// 0.0, so -2 becomes 0.0 and 1.5 stays 1.5; there is no upper limit.
double ServicesAdsSeconds(const JsonValue& answer, const char* key)
{
    const JsonValue* value = answer.Find(key);
    return value && value->IsNumber() && value->AsDouble() > 0.0 ? value->AsDouble() : 0.0;
}

// How a filled ad behaves once shown, as the network served it.
struct ServicesAdsScript {
    // When set, Show uses up the fill and reports this error instead of showing. Banners do not
    // look at it.
    std::optional<AdError> showError;
    // Counted from the call to Show; 0.0 posts the close without delay.
    double closeAfterSeconds = 0.0;
    // Chance of a click per full-screen show, compared with a draw between 0 and 1.
    double clickRate = 0.0;
    // Handed out when the ad closes, and only for the rewarded format.
    std::optional<AdReward> reward;
    std::optional<AdValue> paid;
    // Not used by a show; it is copied to the responses map when the load completes.
    std::optional<AdResponseInfo> response;
};

std::string ServicesAdsText(const JsonValue& object, const char* key)
{
    const JsonValue* value = object.Find(key);
    return value && value->type() == JsonValue::Type::String ? value->AsString() : std::string();
}

// The strings of an object's members; members of other types are left out.
std::map<std::string, std::string> ServicesAdsTexts(const JsonValue* object)
{
    std::map<std::string, std::string> texts;
    if (!object || object->type() != JsonValue::Type::Object) return texts;
    // Should a key occur twice, the later string overwrites the earlier one.
    for (const JsonValue::Member& member : object->AsObject())
        if (member.value.type() == JsonValue::Type::String) texts[member.key] = member.value.AsString();
    return texts;
}

// The answer's "ad": the response, the adapter that filled it and the mediation extras; none when it is missing.
std::optional<AdResponseInfo> ServicesAdsResponseOf(const JsonValue* ad)
{
    if (!ad || ad->type() != JsonValue::Type::Object) return std::nullopt;
    // The adapter stays unset unless the answer has an "adapter" object. Texts that are missing
    // become empty strings rather than making the whole response invalid.
    AdResponseInfo info{ServicesAdsText(*ad, "response_id"), std::nullopt, ServicesAdsTexts(ad->Find("extras"))};
    const JsonValue* adapter = ad->Find("adapter");
    if (adapter && adapter->type() == JsonValue::Type::Object) {
        const JsonValue* latency = adapter->Find("latency_millis");
        info.loadedAdapter = AdAdapterResponseInfo{ServicesAdsText(*adapter, "ad_source_id"),
                                                   ServicesAdsText(*adapter, "ad_source_instance_id"),
                                                   ServicesAdsText(*adapter, "ad_source_instance_name"),
                                                   ServicesAdsText(*adapter, "ad_source_name"),
                                                   ServicesAdsText(*adapter, "adapter_class_name"),
                                                   latency && latency->IsNumber() ? latency->AsInt() : 0,
                                                   ServicesAdsTexts(adapter->Find("ad_unit_mapping"))};
    }
    return info;
}

// Copies what a show needs out of the answer into values of its own, because the script is kept
// long after the parsed JSON is gone. Parts the answer lacks leave their optional empty or their
// number at 0.0.
ServicesAdsScript ServicesAdsScriptOf(const JsonValue& answer)
{
    ServicesAdsScript script;
    script.showError = ServicesAdsError(answer.Find("show_error"));
    script.closeAfterSeconds = ServicesAdsSeconds(answer, "close_after_seconds");
    script.clickRate = ServicesAdsSeconds(answer, "click_rate");
    const JsonValue* reward = answer.Find("reward");
    // Both members must be present; with just one of them the ad has no reward and still plays.
    if (reward && reward->type() == JsonValue::Type::Object && reward->Find("type") && reward->Find("amount")) {
        script.reward = AdReward{reward->Find("type")->AsString(), reward->Find("amount")->AsDouble()};
    }
    const JsonValue* paid = answer.Find("paid");
    // The amount and the currency are both required, but precision may be left out: {"micros":
    // 1500, "currency": "EUR"} gives 1500, "EUR" and precision 0.
    if (paid && paid->type() == JsonValue::Type::Object && paid->Find("micros") && paid->Find("currency")) {
        const JsonValue* precision = paid->Find("precision");
        script.paid = AdValue{paid->Find("micros")->AsInt(), paid->Find("currency")->AsString(),
                              precision ? static_cast<int>(precision->AsInt()) : 0};
    }
    script.response = ServicesAdsResponseOf(answer.Find("ad"));
    return script;
}

JsonValue ServicesAdsExtras(const AdRequest& request)
{
    JsonValue extras = JsonValue::MakeObject();
    for (const auto& [key, value] : request.mediationExtras) extras.Set(key, value);
    return extras;
}

// The ads network of the local services app: the start-up and each load are asked of the app, which answers at
// once with the delay to keep; the delays run on the given clock, so a run on simulated time keeps them. A shown ad
// behaves as the network's answer scripted it. Answers that come after the network has gone are dropped.
class ServicesAds final : public AdsNetwork {
public:
    // The journal, the random draws and the delayed posts are built from the settings member, not
    // from the moved-from parameter, so settings must stay declared ahead of them.
    ServicesAds(MainThreadQueue& queue, Logger& logger, HttpClient& client, ServicesAdsSettings values)
        : log(logger), http(client), settings(std::move(values)), journal(settings.logPath, logger),
          draws(settings.seed), delayed(queue, settings.realSeconds)
    {
    }

    // Asks the app for the adapter states and passes the result to Initialized. A failed request,
    // unreadable JSON or a missing "adapters" object also ends there, with no delay and a null
    // pointer, so the caller still gets a status.
    void Initialize(std::function<void(const AdsInitStatus&)> done) override
    {
        Record(Line("initialize", nullptr, {}, {}, "requested"));
        HttpRequest request{.method = HttpMethod::Get, .url = settings.baseUrl + kAdsStatusPath};
        request.timeoutSeconds = settings.timeoutSeconds;
        Send(std::move(request), [this, done = std::move(done)](const HttpResponse& response) {
            const JsonParse parsed = response.ok() ? JsonValue::Parse(response.body) : JsonParse{};
            // Points into the parsed answer, which ends with this callback, so Initialized has to
            // read the states before it posts anything.
            const JsonValue* adapters = parsed.value ? parsed.value->Find("adapters") : nullptr;
            if (!adapters || adapters->type() != JsonValue::Type::Object) return Initialized(done, 0.0, nullptr);
            Initialized(done, ServicesAdsSeconds(*parsed.value, "latency_seconds"), adapters);
        });
    }

    // Journals the request, sends it and leaves the outcome to Answered. An earlier fill of the
    // same unit stays usable meanwhile, since it is replaced only once a new fill arrives.
    void Load(AdFormat format, const std::string& adUnitId, const AdRequest& adRequest,
              std::function<void(const AdError*)> done) override
    {
        JsonValue extras = ServicesAdsExtras(adRequest);
        // The extras are copied here because the request body takes them over below. The line is
        // written before the id is checked, so a refused load is journaled as requested too.
        Record(Line("load", &format, adUnitId, {}, "requested"), extras);
        if (adUnitId.empty()) {
            log.Warning(std::string("A ") + ServicesAdsFormatName(format) + " load without an ad-unit id is refused", kServicesAdsTag);
            // Goes through the same delayed path as other load failures, so the refusal is
            // journaled and reported in the same form, but no request is sent.
            return Failed(format, adUnitId, {AdsErrorCode::kInvalidRequest, "Invalid request.", kServicesAdsDomain}, 0.0, std::move(done));
        }
        JsonValue body = JsonValue::MakeObject();
        body.Set("format", ServicesAdsFormatName(format));
        body.Set("ad_unit_id", adUnitId);
        body.Set("extras", std::move(extras));
        HttpRequest request{.method = HttpMethod::Post, .url = settings.baseUrl + kAdsLoadPath, .body = body.Dump()};
        request.timeoutSeconds = settings.timeoutSeconds;
        // The lambda is mutable because it moves the completion callback out of its capture; it
        // can serve one answer only.
        Send(std::move(request), [this, format, adUnitId, height = adRequest.bannerHeightPixels,
                                  done = std::move(done)](const HttpResponse& response) mutable {
            Answered(format, adUnitId, height, response, std::move(done));
        });
    }

    bool IsLoaded(AdFormat format, const std::string& adUnitId) const override
    {
        return loaded.contains({format, adUnitId});
    }

    // The height comes from the load request, not from the answer. Without a fill it is 0, even if
    // a height from an earlier load is still stored.
    float BannerHeightPixels(const std::string& adUnitId) const override
    {
        return loaded.contains({AdFormat::Banner, adUnitId}) ? screen.BannerHeight(adUnitId) : 0.0f;
    }

    std::vector<AdOnScreen> OnScreen() const override { return screen.List(delayed.Now()); }

    // Kept after the ad was shown, until the unit's next fill.
    std::optional<AdResponseInfo> ResponseInfo(AdFormat format, const std::string& adUnitId) const override
    {
        const auto found = responses.find({format, adUnitId});
        if (found == responses.end()) return std::nullopt;
        return found->second;
    }

    // Sends loaded banners to ShowBanner and plays the other formats here: opened, impression,
    // paid and perhaps clicked in one post, then the reward and closed in a second one. A unit
    // without a fill, banners included, ends in ShowFailed.
    void Show(AdFormat format, const std::string& adUnitId, AdShowCallbacks callbacks) override
    {
        const auto found = loaded.find({format, adUnitId});
        if (format == AdFormat::Banner && found != loaded.end()) return ShowBanner(adUnitId, found->second, std::move(callbacks));
        if (found == loaded.end()) return ShowFailed(format, adUnitId, {AdsErrorCode::kNotReady, "The ad is not ready.", kServicesAdsDomain}, std::move(callbacks));
        // Copied because the erase below ends the map entry. Erasing before the error check means
        // that a scripted show failure uses up the fill as well, so the unit needs a new load.
        const ServicesAdsScript script = found->second;
        loaded.erase(found);
        if (script.showError) return ShowFailed(format, adUnitId, *script.showError, std::move(callbacks));
        log.Info(std::string("Showing ") + ServicesAdsFormatName(format) + " ad " + adUnitId, kServicesAdsTag);
        Record(Line("show", &format, adUnitId, callbacks.placement, "shown"));
        // Both delayed posts need the callbacks, so they share one set.
        auto shown = std::make_shared<AdShowCallbacks>(std::move(callbacks));
        // Drawn at the call and not in the post, so draws follow the order of the Show calls. With
        // a rate of 0.25, a draw of 0.1 clicks and 0.4 does not; a rate of 0 never clicks.
        const bool clicks = std::uniform_real_distribution<double>(0.0, 1.0)(draws) < script.clickRate;
        delayed.After(0.0, [this, format, adUnitId, shown, script, clicks] {
            Event("opened", format, adUnitId, *shown, shown->opened);
            Event("impression", format, adUnitId, *shown, shown->impression);
            Paid(format, adUnitId, *shown, script.paid);
            if (clicks) Event("clicked", format, adUnitId, *shown, shown->clicked);
        });
        // The time at which the ad leaves the screen: a show at 10.0 that closes after 5.0 is
        // entered with 15.0.
        screen.fullScreenUntil[{format, adUnitId}] = delayed.Now() + script.closeAfterSeconds;
        delayed.After(script.closeAfterSeconds, [this, format, adUnitId, shown, script] {
            // Removed before the reward and closed callbacks, so that a callback asking what is on
            // screen no longer finds this ad.
            screen.fullScreenUntil.erase({format, adUnitId});
            // The reward comes before the closed event, so a closed callback can rely on it having
            // been given.
            if (format == AdFormat::Rewarded && script.reward) {
                Record(Line("rewarded", &format, adUnitId, shown->placement, script.reward->type));
                if (shown->rewarded) shown->rewarded(*script.reward);
            }
            Event("closed", format, adUnitId, *shown, shown->closed);
        });
    }

    void Hide(AdFormat format, const std::string& adUnitId) override
    {
        // The format is tested first, so other formats leave the set alone. A banner that is not
        // showing erases nothing and is not journaled. The fill stays, so the banner can be shown
        // again without a load.
        if (format != AdFormat::Banner || screen.bannersShown.erase(adUnitId) == 0) return;
        Record(Line("banner_hidden", &format, adUnitId, {}, "hidden"));
    }

    // Drops the fill and takes a banner off the screen. The response info stays readable, and a
    // load still under way is not cancelled: its answer fills the unit again.
    void Destroy(AdFormat format, const std::string& adUnitId) override
    {
        loaded.erase({format, adUnitId});
        if (format == AdFormat::Banner) screen.bannersShown.erase(adUnitId);
    }

    // The values go to the journal only; load requests do not carry them.
    void SetRequestConfiguration(const AdsRequestConfiguration& configuration) override
    {
        JsonValue devices = JsonValue::MakeArray();
        for (const std::string& id : configuration.testDeviceIds) devices.Push(id);
        JsonValue extras = JsonValue::MakeObject();
        extras.Set("test_device_ids", std::move(devices));
        extras.Set("child_directed", configuration.childDirected);
        extras.Set("under_age_of_consent", configuration.underAgeOfConsent);
        Record(Line("initialize", nullptr, {}, {}, "request_configuration"), std::move(extras));
    }

    // Journaled only; the callbacks are posted the same way whatever the value.
    void SetRaiseAdEventsOnMainThread(bool onMainThread) override
    {
        JsonValue extras = JsonValue::MakeObject();
        extras.Set("raise_ad_events_on_main_thread", onMainThread);
        Record(Line("initialize", nullptr, {}, {}, "main_thread"), std::move(extras));
    }

    void SetConsent(const std::string& partner, const std::string& call, const std::string& value, bool granted) override
    {
        // Consent lines have four members more than the others, with granted written both as the
        // outcome text and as a boolean.
        JsonValue line = Line("consent", nullptr, {}, {}, granted ? "granted" : "denied");
        line.Set("partner", partner);
        line.Set("call", call);
        line.Set("value", value);
        line.Set("granted", granted);
        Record(line);
    }

    // The inspector closes at once; before the network has started it cannot open.
    void OpenAdInspector(std::function<void(const AdError*)> closed) override
    {
        // Decided at the call, so a start-up that completes before the post runs does not change
        // the result.
        const std::optional<AdError> error = started ? std::nullopt
                                                     : std::optional<AdError>(AdError{AdsErrorCode::kInternalError, "The ads network has not started.", kServicesAdsDomain});
        Record(Line("inspector", nullptr, {}, {}, error ? error->message : std::string("closed")));
        delayed.After(0.0, [error, closed = std::move(closed)] {
            if (closed) closed(error ? &*error : nullptr);
        });
    }

private:
    // The answer callbacks use the network through a plain pointer, so each one is wrapped with a
    // weak reference to the alive flag. Once the network is destroyed the lock fails and the
    // callback is not run. New requests should go through here to keep that protection.
    void Send(HttpRequest request, HttpCallback answered)
    {
        HttpRequestHandle handle = http.Send(std::move(request), [guard = std::weak_ptr<bool>(alive), answered = std::move(answered)](const HttpResponse& response) {
            if (guard.lock()) answered(response);
        });
        // The handle is a local and nothing keeps it for cancelling, so the request is detached
        // from it.
        handle.Detach();
    }

    // Builds the status at once, while the adapters pointer is valid, and reports it after the
    // delay. The post captures just whether there was a pointer, never the pointer itself.
    void Initialized(const std::function<void(const AdsInitStatus&)>& done, double delay, const JsonValue* adapters)
    {
        AdsInitStatus status;
        for (const char* name : kServicesAdsAdapters) {
            const JsonValue* state = adapters ? adapters->Find(name) : nullptr;
            status.adapterStates[name] = state && state->type() == JsonValue::Type::String ? state->AsString() : "not_ready";
        }
        if (!adapters) log.Warning("The ads network did not answer the start-up; every adapter is not ready", kServicesAdsTag);
        delayed.After(delay, [this, done, status, ready = adapters != nullptr] {
            // Set when the delay has passed, not when the answer arrives. A later start-up that
            // fails sets it back to false.
            started = ready;
            Record(Line("initialize", nullptr, {}, {}, ready ? "ready" : "not_ready"));
            if (done) done(status);
        });
    }

    // Sorts a load's answer in a fixed order: connection trouble, unusable answer, hang, scripted
    // error, then fill. An answer must have "latency_seconds" to be accepted, though a value there
    // that is not a positive number counts as no delay. The first two failures are reported
    // without delay, a scripted error after the latency.
    void Answered(AdFormat format, const std::string& adUnitId, float bannerHeight, const HttpResponse& response,
                  std::function<void(const AdError*)> done)
    {
        if (response.error == HttpErrorKind::ConnectionError || response.error == HttpErrorKind::Timeout)
            return Failed(format, adUnitId, {AdsErrorCode::kNetworkError, "Network error.", kServicesAdsDomain}, 0.0, std::move(done));
        const JsonParse parsed = response.ok() ? JsonValue::Parse(response.body) : JsonParse{};
        if (!parsed.value || parsed.value->type() != JsonValue::Type::Object || !parsed.value->Find("latency_seconds")) {
            log.Error("The ads network's answer to a load of " + adUnitId + " is not the expected JSON (HTTP " +
                          std::to_string(response.statusCode) + ")", kServicesAdsTag);
            return Failed(format, adUnitId, {AdsErrorCode::kInternalError, "Internal error.", kServicesAdsDomain}, 0.0, std::move(done));
        }
        const JsonValue& answer = *parsed.value;
        const JsonValue* hang = answer.Find("hang");
        if (hang && hang->type() == JsonValue::Type::Bool && hang->AsBool()) return;   // this network never answers it
        const double latency = ServicesAdsSeconds(answer, "latency_seconds");
        if (std::optional<AdError> error = ServicesAdsError(answer.Find("error"))) return Failed(format, adUnitId, *error, latency, std::move(done));
        // The script is extracted now because the answer refers to a local that is gone when the
        // post runs.
        delayed.After(latency, [this, format, adUnitId, bannerHeight, script = ServicesAdsScriptOf(answer),
                                done = std::move(done)] {
            // The fill and its details are stored before the callback, so the caller can show the
            // ad or read its height from within it. The stored response is overwritten only if
            // this fill brought one.
            loaded[{format, adUnitId}] = script;
            if (script.response) responses[{format, adUnitId}] = *script.response;
            if (format == AdFormat::Banner) screen.bannerHeights[adUnitId] = bannerHeight;
            Record(Line("loaded", &format, adUnitId, {}, "filled"));
            if (done) done(nullptr);
        });
    }

    // Reports a failed load after the delay without touching a fill the unit already has. The
    // callback receives a pointer to the error held by the post, so it must copy the error to keep
    // it.
    void Failed(AdFormat format, const std::string& adUnitId, AdError error, double delay, std::function<void(const AdError*)> done)
    {
        delayed.After(delay, [this, format, adUnitId, error = std::move(error), done = std::move(done)] {
            log.Info(std::string("No ") + ServicesAdsFormatName(format) + " ad for " + adUnitId + ": " + error.message, kServicesAdsTag);
            Record(Line("load_failed", &format, adUnitId, {}, error.message), JsonValue(JsonValue::Object{{"code", error.code}, {"domain", error.domain}}));
            if (done) done(&error);
        });
    }

    // Writes two journal lines: "show" with the outcome "failed" at the call, and "show_failed"
    // with the message when the post runs, just before the callback.
    void ShowFailed(AdFormat format, const std::string& adUnitId, AdError error, AdShowCallbacks callbacks)
    {
        Record(Line("show", &format, adUnitId, callbacks.placement, "failed"));
        delayed.After(0.0, [this, format, adUnitId, error = std::move(error), callbacks = std::move(callbacks)] {
            Record(Line("show_failed", &format, adUnitId, callbacks.placement, error.message));
            if (callbacks.failedToShow) callbacks.failedToShow(error);
        });
    }

    // A banner stays loaded while shown; showing it again changes nothing.
    void ShowBanner(const std::string& adUnitId, const ServicesAdsScript& script, AdShowCallbacks callbacks)
    {
        // Insertion fails if the banner is already showing; the new callbacks are then dropped and
        // the first ones stay in use.
        if (!screen.bannersShown.insert(adUnitId).second) return;
        // A named variable because Line takes the format by pointer.
        const AdFormat format = AdFormat::Banner;
        Record(Line("banner_shown", &format, adUnitId, callbacks.placement, "shown"));
        // The paid value is copied since the script refers to the entry in the loaded map, which
        // may be destroyed or replaced before the post runs. Of the script, a banner uses this
        // value alone.
        delayed.After(0.0, [this, adUnitId, paid = script.paid, callbacks = std::move(callbacks)] {
            Event("impression", AdFormat::Banner, adUnitId, callbacks, callbacks.impression);
            Paid(AdFormat::Banner, adUnitId, callbacks, paid);
        });
    }

    // Journals first and calls back second, so lines written from inside the callback follow the
    // event that caused them. The kind serves as the outcome too.
    void Event(const char* kind, AdFormat format, const std::string& adUnitId, const AdShowCallbacks& callbacks,
               const std::function<void()>& callback)
    {
        Record(Line(kind, &format, adUnitId, callbacks.placement, kind));
        if (callback) callback();
    }

    // An ad without a scripted value gives neither a journal line nor a callback.
    void Paid(AdFormat format, const std::string& adUnitId, const AdShowCallbacks& callbacks, const std::optional<AdValue>& paid)
    {
        if (!paid) return;
        JsonValue extras = JsonValue::MakeObject();
        extras.Set("micros", paid->valueMicros);
        extras.Set("currency", paid->currencyCode);
        extras.Set("precision", paid->precision);
        Record(Line("paid", &format, adUnitId, callbacks.placement, "paid"), std::move(extras));
        if (callbacks.paid) callbacks.paid(*paid);
    }

    // Gives journal lines a common shape. A null format becomes an empty string, for lines that
    // concern no ad, and extras starts as an empty object so that the member is there even when
    // nothing fills it. The time is that of the delayed posts' clock.
    JsonValue Line(const char* kind, const AdFormat* format, const std::string& adUnitId, const std::string& placement,
                   const std::string& outcome) const
    {
        JsonValue line = JsonValue::MakeObject();
        line.Set("time", delayed.Now());
        line.Set("kind", kind);
        line.Set("format", format ? ServicesAdsFormatName(*format) : "");
        line.Set("unit", adUnitId);
        line.Set("placement", placement);
        line.Set("extras", JsonValue::MakeObject());
        line.Set("outcome", outcome);
        return line;
    }

    void Record(const JsonValue& line) { journal.Append(line); }
    // Puts the given extras in place of the empty object from Line.
    void Record(JsonValue line, JsonValue extras)
    {
        line.Set("extras", std::move(extras));
        journal.Append(line);
    }

    Logger& log;
    HttpClient& http;
    ServicesAdsSettings settings;
    AdsJournal journal;
    // Seeded from the settings, so the same seed and the same sequence of full-screen shows give
    // the same clicks.
    std::mt19937_64 draws;
    // Fills ready to show. Full-screen entries leave when shown, banner entries when destroyed.
    std::map<std::pair<AdFormat, std::string>, ServicesAdsScript> loaded;
    AdsOnScreenState screen;
    // Separate from the fills because it must outlive them; neither Show nor Destroy removes an
    // entry.
    std::map<std::pair<AdFormat, std::string>, AdResponseInfo> responses;
    bool started = false;   // the start-up was answered
    // The one strong reference; requests hold weak ones, which expire with the network.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
    // Declared last and so destroyed first, while the journal, the maps and the screen state that
    // its posts use still exist.
    DelayedPosts delayed;
};
}  // namespace

// The logger and the HTTP client are kept by reference, so both must outlive the returned network.
std::unique_ptr<AdsNetwork> MakeServicesAdsNetwork(MainThreadQueue& mainThread, Logger& log, HttpClient& http,
                                                   ServicesAdsSettings settings)
{
    return std::make_unique<ServicesAds>(mainThread, log, http, std::move(settings));
}
