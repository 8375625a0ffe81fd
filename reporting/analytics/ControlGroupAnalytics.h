// The control-group reporter: the group assignment comes with the remote configuration's ratio.
#pragma once

#include "reporting/analytics/AnalyticsExtension.h"

class ControlGroupAnalytics : public AnalyticsExtension {
public:
    void Initialize() override {}
    void OnEnable() override {}
    void OnDisable() override {}
};
