// The online-play reporter: the netplayer_ events come with the online-play screens.
#pragma once

#include "reporting/analytics/AnalyticsExtension.h"

class MultiplayerAnalytics : public AnalyticsExtension {
public:
    void Initialize() override {}
    void OnEnable() override {}
    void OnDisable() override {}
};
