list(APPEND TORVANE_SOURCES
    quality/FPSMeasurement.cpp
    quality/GenerateNeturalLUT.cpp
    quality/PerformanceManager.cpp
    quality/SavePerfomanceProfiles.cpp
    quality/SilentBenchManager.cpp
    lighting/DayNightManager.cpp
    lighting/DayNightManagerHD.cpp
    lighting/LerpUtils.cpp
    lighting/LightMapGlobalSwitcherHD.cpp
    lighting/LightsReferences.cpp
    lighting/SetLightmapsManually.cpp
    props/ZAV_CrashableObject.cpp
    quality/CameraSettingsInstance.cpp
    quality/PerformanceTable.cpp
    quality/ZAV_LUT.cpp
    traffic/ZAVInputGetTrafficAILow.cpp
)
