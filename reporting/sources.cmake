list(APPEND TORVANE_SOURCES
    devtools/ChangeCarsInActionPhase.cpp
    devtools/DebugCarCheats.cpp
    analytics/ABTestsAnalitics.cpp
    analytics/AnalyticsRegistry.cpp
    analytics/CIGAnalytics.cpp
    analytics/MSBundleAnalytics.cpp
    analytics/UIBehaviourAnalytics.cpp
)
