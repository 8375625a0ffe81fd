// A reporter of the tutorial's menu steps. The hub does not register it, and nothing of it reports anything.
#pragma once

#include "reporting/analytics/AnalyticsExtension.h"

class FtueMenusAnalytics : public AnalyticsExtension {
public:
    void Initialize() override {}
    void OnEnable() override {}
    void OnDisable() override {}
    static void OnMenuProgress(int) {}
};
