list(APPEND TORVANE_SOURCES
    quality/FPSMeasurement.cpp
    quality/PerformanceManager.cpp
    quality/SavePerfomanceProfiles.cpp
    quality/SilentBenchManager.cpp
    lighting/DayNightManagerHD.cpp
    lighting/LightMapGlobalSwitcherHD.cpp
    props/ZAV_CrashableObject.cpp
    quality/CameraSettingsInstance.cpp
    quality/PerformanceTable.cpp
    traffic/ZAVInputGetTrafficAILow.cpp
)
