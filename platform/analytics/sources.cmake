list(APPEND TORVANE_SOURCES
    analytics/analytics.cpp
)
