// A timed tutorial metric: a chronometer on the scaled game clock and the cases that override its time.
#pragma once

#include <functional>
#include <vector>

#include "frame/Chronometer.h"

class MetricsChrono {
public:
    struct CasuistrysData {
        CasuistrysData(std::function<bool()> condition, int overrideValue)
            : casuistry(std::move(condition)), overrideValueTimer(overrideValue)
        {
        }
        std::function<bool()> casuistry;
        int overrideValueTimer = 0;
    };

    explicit MetricsChrono(std::vector<CasuistrysData> cases = {}) : casuistrys(std::move(cases)) {}

    std::vector<CasuistrysData> casuistrys;
    Chronometer timer;
};
