list(APPEND TORVANE_SOURCES
    devtools/ChangeCarsInActionPhase.cpp
    devtools/DebugCarCheats.cpp
    devtools/DebugMemory.cpp
    devtools/FPSDrawer.cpp
    devtools/PerformanceProfileButtonDebug.cpp
    devtools/PerformanceProfileDebug.cpp
    devtools/TwoDigitRates.cpp
    devtools/UI_DebugMemory.cpp
    devtools/UI_ZAV_IngameLog.cpp
    devtools/ZAV_IngameLog.cpp
    analytics/ABTestsAnalitics.cpp
    analytics/AnalyticsRegistry.cpp
    analytics/CIGAnalytics.cpp
    analytics/MSBundleAnalytics.cpp
    analytics/UIBehaviourAnalytics.cpp
)
