list(APPEND TORVANE_SOURCES
    ChangeCarsInActionPhase.cpp
    DebugCarCheats.cpp
    analytics/ABTestsAnalitics.cpp
    analytics/AnalyticsRegistry.cpp
    analytics/CIGAnalytics.cpp
    analytics/MSBundleAnalytics.cpp
    analytics/UIBehaviourAnalytics.cpp
)
