// The control-group reporter: on a first run, or the first run after an update, once the remote configuration
// is read, the player joins the analytics control group with the probability of the remote ratio. Other runs
// keep the stored membership. It stays subscribed while it lives: a game started again in the same process
// (after a cloud restore) makes a new hub and new reporters, so the old one must not be called any more.
#pragma once

#include "reporting/analytics/AnalyticsExtension.h"

class ControlGroupAnalytics : public AnalyticsExtension {
public:
    ~ControlGroupAnalytics() override;
    void Initialize() override {}
    void OnEnable() override;
    void OnDisable() override {}

    void OnRemoteConfigReaded();
};
