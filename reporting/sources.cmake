list(APPEND TORVANE_SOURCES
    ChangeCarsInActionPhase.cpp
    analytics/CIGAnalytics.cpp
)
