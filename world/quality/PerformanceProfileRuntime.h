// The graphics profiles by index, as the profile table orders them. Low and Medium are the SD profiles.
#pragma once

class PerformanceProfileRuntime {
public:
    enum class PerfomanceProfiles { Low = 0, Medium = 1, High = 2, Ultra = 3 };
};
