/*
 * Forwards analytics calls to the product client held by the game host, which is looked up once,
 * at construction. The pointer is not owned here, and a client attached to the host later is not
 * picked up by an existing wrapper.
 */
#include "frame/analytics/AmplitudeAnalitycsController.h"

#include "frame/GameHost.h"

AmplitudeAnalitycsController::AmplitudeAnalitycsController(const std::string& key, bool debug)
    : amplitude(GameHost::analytics().product)
{
    // Runs in the constructor so that the client has its key before the first event passes through
    // this wrapper.
    if (amplitude) amplitude->Init(key, debug);
}

void AmplitudeAnalitycsController::LogEvent(const std::string& eventId, const AnalyticsProperties& paramsEvents)
{
    if (amplitude) amplitude->LogEvent(eventId, paramsEvents);
}

void AmplitudeAnalitycsController::LogRevenue(const std::string& productId, double price, const std::string& receipt,
                                              const std::string& receiptSignature,
                                              const AnalyticsProperties& paramsEvents)
{
    if (amplitude) amplitude->LogRevenue(productId, price, receipt, receiptSignature, paramsEvents);
}

void AmplitudeAnalitycsController::SetUserProperties(const AnalyticsProperties& userProperties)
{
    if (amplitude) amplitude->SetUserProperties(userProperties);
}

void AmplitudeAnalitycsController::SetUserProperty(const std::string& eventId, const AnalyticsValue& value)
{
    if (amplitude) amplitude->SetUserProperty(eventId, value);
}

void AmplitudeAnalitycsController::SetOnceUserProperty(const std::string& eventId, const AnalyticsValue& value)
{
    if (amplitude) amplitude->SetOnceUserProperty(eventId, value);
}
