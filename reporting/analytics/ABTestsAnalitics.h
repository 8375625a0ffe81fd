// After each handled remote configuration, sets the user property ab_test_delivered_info to the A/B code, "_"
// and the A/B variant, and sends the property table at once.
#pragma once

#include "reporting/analytics/AnalyticsExtension.h"

class ABTestsAnalitics : public AnalyticsExtension {
public:
    ~ABTestsAnalitics() override { OnDisable(); }
    void Initialize() override {}
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnRemoteConfigReaded();
};
