// The megaskin-pack reporter. GetDeliveryData adds to an event the delivery state of a car's megaskin pack:
// the silent download's time and status while that pack is being downloaded, else -1 and "ZAVRENTI_NONE".
#pragma once

#include "platform/analytics.h"
#include "playerdata/CarID.h"
#include "reporting/analytics/AnalyticsExtension.h"

class MSBundleAnalytics : public AnalyticsExtension {
public:
    void Initialize() override {}
    void OnEnable() override {}
    void OnDisable() override {}

    static void GetDeliveryData(CarID carID, AnalyticsProperties& dictData);
};
