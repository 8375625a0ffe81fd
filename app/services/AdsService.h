// The ads network for a game run on this machine. GET /ads/v1/status answers the five mediation adapters' states
// ("first" to "fifth") with the delay the game waits before its start-up completes; POST /ads/v1/load takes
// {"format", "ad_unit_id", "extras"} and answers either an ad (its response info and how it behaves once shown) or
// a load error, each with the latency the game waits before its callback. The app answers at once: the delays are
// the game's to keep, on its own clock.
//
// The settings' section "ads" scripts it: "defaults" and entries by ad-unit id, each with `fill` (0..1),
// `latency_seconds`, `load_error` {code, message, domain}, `show_error`, `close_after_seconds`, `click_rate`,
// `reward` {type, amount} or null (the ad closes before it grants), `paid` {micros, currency, precision} or null,
// and `hang` (the load is never answered by the network); "initialize_seconds" delays the start-up. An ad-unit id
// without an entry takes the defaults, so the test ad-unit ids and every configured unit are served. A section
// that cannot be read is one error line of the app, and the built-in defaults are served until it changes.
// The entries "status" and "load" shape those answers as ServiceShape does ({"status"}, {"body"}, {"hang_seconds"}).
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <random>
#include <string>

#include "ServiceRoutes.h"

class JsonValue;
class ServicesSettings;

class AdsService {
public:
    using LogLine = std::function<void(const std::string&)>;
    static constexpr const char* kStatusPath = "/ads/v1/status";
    static constexpr const char* kLoadPath = "/ads/v1/load";
    static constexpr const char* kSettingsSection = "ads";
    static constexpr std::size_t kMaxLoadBodyBytes = 16 * 1024;

    AdsService(const ServicesSettings& testSettings, LogLine logLine, std::uint64_t seed = 1);

    void Register(ServiceRoutes& routes);
    ServiceResponse Status(const ServiceRequest& request);
    ServiceResponse Load(const ServiceRequest& request);

private:
    // The section when it reads, else null (and its fault logged once).
    JsonValue ReadableSection();
    bool Fills(double fill);

    const ServicesSettings& settings;
    LogLine log;
    std::mutex mutex;
    std::mt19937_64 draws;
    std::uint64_t responses = 0;
    std::string reportedFault;
};
