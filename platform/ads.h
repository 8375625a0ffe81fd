// platform/ads.h: the mobile ads network as game code sees it: full-screen ads (interstitial, rewarded) and the
// banner, each loaded by ad-unit id, shown, and reporting what happened through its callbacks.
//
// Every callback arrives on the main thread between frames, never inside the call that started it. The network
// under it is chosen once by the app: with a services address, the local services app's ads network (below);
// without one, the in-process stand-in, a simulated network whose fill, latency, failure and show time are
// settings, per ad unit. Built without settings it fills nothing; the app reads `ads_settings.json` from the data
// folder, whose defaults fill after 0.5 s and close a shown ad after 2 s.
// With a log path set, every call and event is one JSON line of that file ("ads_log.jsonl"), as both networks write
// it: {"time":<real seconds>,"kind":…,"format":"interstitial"|"rewarded"|"banner"|"","unit":…,"placement":…,
// "extras":{…},"outcome":…}, kinds initialize, consent, load, loaded, load_failed, show, opened, impression, paid,
// clicked, rewarded, closed, show_failed, banner_shown, banner_hidden and inspector.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class HttpClient;
class MainThreadQueue;
class Logger;

enum class AdFormat { Banner = 0, Interstitial = 1, Rewarded = 2 };

struct AdError {
    int code = 0;
    std::string message;
    std::string domain;
};

// The codes of AdError, as the networks give them: a load's, and a show's.
struct AdsErrorCode {
    static constexpr int kInternalError = 0;    // the network's answer could not be read
    static constexpr int kInvalidRequest = 1;   // e.g. a load without an ad-unit id
    static constexpr int kNetworkError = 2;     // no network, no answer in time
    static constexpr int kNoFill = 3;
    static constexpr int kNotReady = 1;         // a show with no loaded ad
};

struct AdReward {
    std::string type;
    double amount = 0.0;
};

// How exact a paid value is, as the network tells it.
enum class AdValuePrecision { Unknown = 0, Estimated = 1, PublisherProvided = 2, Precise = 3 };

struct AdValue {
    std::int64_t valueMicros = 0;
    std::string currencyCode;
    int precision = 0;   // an AdValuePrecision
};

// The mediation adapter that filled an ad.
struct AdAdapterResponseInfo {
    std::string adSourceId;
    std::string adSourceInstanceId;
    std::string adSourceInstanceName;
    std::string adSourceName;
    std::string adapterClassName;
    std::int64_t latencyMillis = 0;
    std::map<std::string, std::string> adUnitMapping;
};

// What the network answered with the last ad a unit loaded.
struct AdResponseInfo {
    std::string responseId;
    std::optional<AdAdapterResponseInfo> loadedAdapter;   // none when the network does not say
    std::map<std::string, std::string> responseExtras;
};

// Per-partner mediation extras travel with the request (e.g. a partner's placement ids).
struct AdRequest {
    std::map<std::string, std::string> mediationExtras;
};

// The network's global request settings.
struct AdsRequestConfiguration {
    std::vector<std::string> testDeviceIds;
    bool childDirected = false;
    bool underAgeOfConsent = false;
};

struct AdsInitStatus {
    std::map<std::string, std::string> adapterStates;   // adapter name -> its state text
};

// What a shown ad reports. Any of them may be empty.
struct AdShowCallbacks {
    std::string placement;                           // where the game shows it, for the network's log
    std::function<void()> opened;                    // full-screen content opened
    std::function<void()> closed;
    std::function<void(const AdError&)> failedToShow;
    std::function<void(const AdReward&)> rewarded;   // rewarded format only
    std::function<void(const AdValue&)> paid;
    std::function<void()> impression;
    std::function<void()> clicked;
};

// What an ads network must do, and nothing it may decide.
class AdsNetwork {
public:
    virtual ~AdsNetwork() = default;
    virtual void Initialize(std::function<void(const AdsInitStatus&)> done) = 0;
    // Completes with no error once the unit holds an ad; a unit holds at most one, and one that holds an ad
    // answers with it.
    virtual void Load(AdFormat format, const std::string& adUnitId, const AdRequest& request,
                      std::function<void(const AdError* error)> done) = 0;
    virtual bool IsLoaded(AdFormat format, const std::string& adUnitId) const = 0;
    // The response of the last ad the unit loaded, kept after that ad was shown; none before any fill, and none
    // from a network that does not tell.
    virtual std::optional<AdResponseInfo> ResponseInfo(AdFormat, const std::string&) const { return std::nullopt; }
    // Shows the unit's loaded ad; without one, failedToShow arrives instead. Showing a full-screen ad uses it up;
    // a banner stays loaded and on screen until hidden.
    virtual void Show(AdFormat format, const std::string& adUnitId, AdShowCallbacks callbacks) = 0;
    // Takes a shown banner off the screen; it stays loaded.
    virtual void Hide(AdFormat format, const std::string& adUnitId) = 0;
    virtual void Destroy(AdFormat format, const std::string& adUnitId) = 0;
    virtual void SetRequestConfiguration(const AdsRequestConfiguration& configuration) = 0;
    // One consent call to a mediation partner's adapter, with the value it is given.
    virtual void SetConsent(const std::string& partner, const std::string& call, const std::string& value,
                            bool granted) = 0;
    // Opens the network's ad inspector; `closed` runs when it closes, with the error it could not open with.
    virtual void OpenAdInspector(std::function<void(const AdError* error)> closed) = 0;
};

// One ad unit's behaviour in the local network.
struct LocalAdUnitSettings {
    double fillRate = 1.0;              // share of loads that fill, 0..1
    double loadLatencySeconds = 0.5;    // real seconds from Load to its answer
    double showSeconds = 2.0;           // real seconds a full-screen ad stays open before it closes
    // "" none; "load": loads end with a network error; "show": a loaded ad fails to show
    std::string failure;
};

struct LocalAdsSettings {
    double fillRate = 0.0;              // share of loads that fill, 0..1; 0 keeps every unit empty
    double loadLatencySeconds = 0.0;    // real seconds from Load to its answer
    double showSeconds = 0.0;           // real seconds a full-screen ad stays open before it closes
    std::map<std::string, LocalAdUnitSettings> units;   // by ad-unit id; other units take the three values above
    std::string logPath;                // the JSON-lines log; empty: no log
    bool grantsReward = true;           // a rewarded ad that closes has paid its reward first
    std::uint64_t seed = 1;             // the fill draws, so a run repeats
    std::function<double()> realSeconds;   // the clock the delays are measured on; none: answers on the next drain
};

class LocalAdsNetwork : public AdsNetwork {
public:
    // Test and setting hook: the unit holds an ad from now on, as if a load had filled.
    virtual void Preload(AdFormat format, const std::string& adUnitId) = 0;
};

inline constexpr std::string_view kAdsSettingsFile = "ads_settings.json";
inline constexpr std::string_view kAdsLogFile = "ads_log.jsonl";

struct LocalAdsSettingsRead {
    LocalAdsSettings settings;
    std::string error;   // the file exists and does not parse: it names the file and the entry; defaults are used
};
// {"default":{"fillRate":1,"loadLatencySeconds":0.5,"showSeconds":2,"failure":""},"units":{"<unit id>":{…}}}.
// A missing file gives the defaults (fill after 0.5 s, close after 2 s); the log goes to the data folder.
LocalAdsSettingsRead ReadLocalAdsSettings(const std::string& dataFolder);

std::unique_ptr<LocalAdsNetwork> MakeLocalAdsNetwork(MainThreadQueue& mainThread, Logger& log, LocalAdsSettings settings = {});

// The ads network of the local services app (`torvane_services`): the start-up asks GET <baseUrl>/ads/v1/status
// and completes after the delay it serves with the five adapters' states, or with all five "not_ready" when no
// answer comes in time; a load posts {format, ad_unit_id, extras} to <baseUrl>/ads/v1/load and reaches its callback
// after the served latency on `realSeconds`, with the ad or the served load error. No app, a refused connection or
// no answer in time is a network error; an answer that is not the expected JSON is an internal error and one
// error line. A shown ad behaves as the answer scripted it: opened, impression, paid, clicked at its rate, a
// reward, closed. Every call and event is a line of the log at `logPath`: {"time" (realSeconds), "kind", "format",
// "unit", "placement", "extras", "outcome"}, kinds initialize, consent (with partner, call, value, granted), load,
// loaded, load_failed, show, opened, impression, paid, clicked, rewarded, closed, show_failed, banner_shown and
// banner_hidden.
inline constexpr const char* kAdsStatusPath = "/ads/v1/status";
inline constexpr const char* kAdsLoadPath = "/ads/v1/load";

struct ServicesAdsSettings {
    std::string baseUrl;                   // "http://127.0.0.1:8787"
    std::string logPath;                   // empty: no log
    std::function<double()> realSeconds;   // none: every delay ends at the next drain
    double timeoutSeconds = 10.0;          // for each answer of the app
    std::uint64_t seed = 1;                // the click draws, so a run repeats
};

std::unique_ptr<AdsNetwork> MakeServicesAdsNetwork(MainThreadQueue& mainThread, Logger& log, HttpClient& http,
                                                   ServicesAdsSettings settings);
