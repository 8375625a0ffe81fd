list(APPEND TORVANE_SOURCES
    FPSMeasurement.cpp
    PerformanceManager.cpp
    SavePerfomanceProfiles.cpp
    SilentBenchManager.cpp
    lighting/DayNightManagerHD.cpp
    quality/CameraSettingsInstance.cpp
    quality/PerformanceTable.cpp
)
