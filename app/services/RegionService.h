// GET /v1/fleets/<fleet id>/qos-regions with a bearer token of the sign-in service answers the fleet's rows
// [{"MultiplayRegionId", "MultiplayRegionName", "QoSRegionId"}]: 401 without a live token, 404 for a fleet the
// region table does not have. The table is the "online" section's "regions" ({fleet id: [rows]}), else one
// fleet with the europe-west1 region.
#pragma once

#include "ServiceRoutes.h"

class JsonValue;
class ServicesSettings;
class SignInService;

class RegionService {
public:
    static constexpr const char* kPattern = "/v1/fleets/*/qos-regions";
    static constexpr const char* kDefaultFleetId = "7d1c5a52-3f0e-4b8e-9a1d-6e2c0f4b9a17";
    static constexpr const char* kDefaultRegionId = "c4a0e2f8-1b7d-4e39-8f56-2a9d3c71e0b4";
    static constexpr const char* kDefaultQoSRegionId = "9e3b7f21-5c4a-4d08-b6e1-7f2a8c0d5e93";

    RegionService(const ServicesSettings& testSettings, SignInService& signIn) : settings(testSettings), auth(signIn) {}

    void Register(ServiceRoutes& routes);
    ServiceResponse Regions(const ServiceRequest& request);
    // The region table: fleet id -> rows.
    static JsonValue Table(const JsonValue& section);

private:
    const ServicesSettings& settings;
    SignInService& auth;
};
