// Finds the player's country by asking the location endpoints one after the other until one gives a country:
// endpoint 0 answers {"country", "countryCode"} and takes the key as its query "key"; endpoint 1 answers
// {"ip": {"country"}, "country_code"}. Each request gives up after 10 s, which counts as that endpoint failing.
// On the first run the country's code sets the profile's unit system. After every endpoint failed the lookup
// starts again from endpoint 0 when the device comes back online. The key never reaches a log: "***" stands
// in its place.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/event.h"
#include "platform/http.h"
#include "platform/run_wide_state.h"

class JsonValue;

class IPLocationUtil : public Component {
public:
    // Each request gives up after this; then that endpoint counts as failing.
    static inline double requestTimeoutSeconds = 10.0;

    static inline Event<std::string> OnIPLocated;   // the country text
    static inline Event<> OnIPLocationFailed;
    // The country as the endpoint gave it: empty until found, none after a reply without a country.
    static inline std::optional<std::string> userCountry = std::string();
    static inline std::string countryCode;
    // The two endpoints in the order they are tried; none configured means the lookup fails at once.
    static inline std::vector<std::string> urls;
    static void ResetForNewRun()
    {
        OnIPLocated.Clear();
        OnIPLocationFailed.Clear();
        userCountry = std::string();
        countryCode.clear();
        urls.clear();
        requestTimeoutSeconds = 10.0;
    }
    TORVANE_RUN_WIDE_STATE(IPLocationUtil);

    // Queries the endpoint in use; with a country known it announces that country again, with every endpoint
    // tried it reports failure.
    void Request();
    int urlIndex = 0;

    void OnEnable() override;
    void OnDisable() override;

    // The URL with the key replaced by "***".
    static std::string MaskKey(std::string text);

private:
    std::string RequestUrl() const;
    void OnResponse(const HttpResponse& response);
    void Parse(const std::string& body);
    void ReadCountry(const JsonValue& data);
    void NextEndpoint();
    void SetUnitsOnFirstRun();
    void OnInternetAvailable(bool online);
    // Counts the request as failed once its time-out has passed on the game's clock.
    Routine RequestDeadline(int serial);

    HttpRequestHandle checkUrlCoroutine;
    int requestSerial = 0;   // the request a deadline belongs to; an answer or a new request moves it on
};
