// The control-group reporter: on a first run, or the first run after an update, once the remote configuration
// is read, the player joins the analytics control group with the probability of the remote ratio. Other runs
// keep the stored membership. It stays subscribed for the run.
#pragma once

#include "reporting/analytics/AnalyticsExtension.h"

class ControlGroupAnalytics : public AnalyticsExtension {
public:
    void Initialize() override {}
    void OnEnable() override;
    void OnDisable() override {}

    void OnRemoteConfigReaded();
};
