list(APPEND TORVANE_SOURCES
    ChangeCarsInActionPhase.cpp
    DebugCarCheats.cpp
    analytics/CIGAnalytics.cpp
)
