// The ads reporter: the ad_ events come with the ads layer's reports.
#pragma once

#include "reporting/analytics/AnalyticsExtension.h"

class AdsAnalitics : public AnalyticsExtension {
public:
    void Initialize() override {}
    void OnEnable() override {}
    void OnDisable() override {}
};
