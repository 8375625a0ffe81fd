list(APPEND TORVANE_SOURCES
    analytics/CIGAnalytics.cpp
)
