// The build's service keys. They come from the build settings (TORVANE_ANALYTICS_TEST_KEY,
// TORVANE_ANALYTICS_PRODUCTION_KEY, TORVANE_IP_LOOKUP_API_KEY) and are never logged.
#pragma once

#include <string>

#include "platform/analytics.h"

class Constants {
public:
    // The product-analytics project key: the test project's while the debug feature Analytics is on.
    static const std::string& GetAmplitudeID();
    static AnalyticsProjectKeys AmplitudeKeys();
    // The key the first country-lookup endpoint takes as its query "key".
    static const std::string& IpLookupApiKey();
};
