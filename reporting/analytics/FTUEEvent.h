// A tutorial metric: its event and its parameters in the order they were set, each a holder of the parameter's
// value. The hub's FireFTUEMetrics sends one as an event; nothing in the game makes one.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "frame/analytics/ManagerAnalytics.h"

class FTUEEvent {
public:
    struct DicObject {
        AnalyticsValue Value;
    };
    using Values = std::vector<std::pair<std::string, DicObject>>;

    FTUEEvent(ManagerAnalytics::EventType eventKey, Values values = {}) : key(eventKey), analiticsValues(std::move(values)) {}
    virtual ~FTUEEvent() = default;

    // Replaces the value under the name, or adds it.
    void SetParam(const std::string& name, AnalyticsValue value);
    virtual void OnThrow() {}

    ManagerAnalytics::EventType key;
    Values analiticsValues;

protected:
    DicObject& Entry(const std::string& name);
};
