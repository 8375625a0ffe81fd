list(APPEND TORVANE_SOURCES
    FPSMeasurement.cpp
    PerformanceManager.cpp
    SavePerfomanceProfiles.cpp
    SilentBenchManager.cpp
    lighting/DayNightManagerHD.cpp
    lighting/LightMapGlobalSwitcherHD.cpp
    props/ZAV_CrashableObject.cpp
    quality/CameraSettingsInstance.cpp
    quality/PerformanceTable.cpp
    traffic/ZAVInputGetTrafficAILow.cpp
)
