// The thin wrapper over the product-analytics client: started with the project key and the debug-log flag, it
// hands events, revenue and user properties over unchanged. Without a client attached every call is a no-op.
#pragma once

#include <string>

#include "platform/analytics.h"

class AmplitudeAnalitycsController {
public:
    AmplitudeAnalitycsController(const std::string& key, bool debug);
    virtual ~AmplitudeAnalitycsController() = default;

    virtual void LogEvent(const std::string& eventId, const AnalyticsProperties& paramsEvents);
    virtual void LogRevenue(const std::string& productId, double price, const std::string& receipt,
                            const std::string& receiptSignature, const AnalyticsProperties& paramsEvents);
    void SetUserProperties(const AnalyticsProperties& userProperties);
    void SetUserProperty(const std::string& eventId, const AnalyticsValue& value);
    void SetOnceUserProperty(const std::string& eventId, const AnalyticsValue& value);

private:
    ProductAnalytics* amplitude = nullptr;
};
