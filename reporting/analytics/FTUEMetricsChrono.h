// A tutorial metric whose values are chronometers: thrown, each parameter takes its chronometer's seconds, or
// the override of the last of its cases that holds.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "reporting/analytics/FTUEEvent.h"
#include "reporting/analytics/MetricsChrono.h"

class FTUEMetricsChrono : public FTUEEvent {
public:
    FTUEMetricsChrono(ManagerAnalytics::EventType eventKey, Values values = {}) : FTUEEvent(eventKey, std::move(values)) {}

    // A name already present is refused, as an insertion of a duplicate key.
    void AddNewCasuistry(const std::string& name, MetricsChrono chrono);
    MetricsChrono* GetChrono(const std::string& name);
    void StartChrono(const std::string& name);
    void StopChrono(const std::string& name);
    void OnThrow() override;

    std::vector<std::pair<std::string, MetricsChrono>> metricData;
};
