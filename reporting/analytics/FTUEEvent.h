// A tutorial metric: its event and its parameters, each a holder of the parameter's value.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "frame/analytics/ManagerAnalytics.h"

struct FTUEEvent {
    struct Parameter {
        AnalyticsValue Value;
    };
    ManagerAnalytics::EventType key = ManagerAnalytics::EventType::start_app;
    std::vector<std::pair<std::string, Parameter>> parameters;
};
