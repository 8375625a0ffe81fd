// The country lookup for a game run on this machine. GET /json/ (with the query "key") answers
// {"country", "countryCode"}; GET /me.json answers {"ip": {"country"}, "country_code"}. The "country" section of
// the settings file gives the answer ("country", "countryCode"; by default "United States", "US") and, per
// endpoint ("json", "me"), a "status" to answer with, a raw "body" to send instead, or "hang_seconds" to wait
// before the body.
#pragma once

#include "ServiceRoutes.h"

class JsonValue;
class ServicesSettings;

class CountryService {
public:
    static constexpr const char* kJsonPath = "/json/";
    static constexpr const char* kMePath = "/me.json";
    static constexpr const char* kDefaultCountry = "United States";
    static constexpr const char* kDefaultCountryCode = "US";

    explicit CountryService(const ServicesSettings& testSettings) : settings(testSettings) {}

    void Register(ServiceRoutes& routes);
    ServiceResponse Json(const ServiceRequest& request) const;
    ServiceResponse Me(const ServiceRequest& request) const;

private:
    ServiceResponse Shape(const JsonValue& section, const char* endpoint, std::string body) const;

    const ServicesSettings& settings;
};
