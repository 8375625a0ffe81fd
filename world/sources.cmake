list(APPEND TORVANE_SOURCES
    FPSMeasurement.cpp
    PerformanceManager.cpp
    SavePerfomanceProfiles.cpp
    SilentBenchManager.cpp
)
