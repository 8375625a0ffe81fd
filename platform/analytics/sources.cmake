list(APPEND TORVANE_SOURCES
    analytics/AnalyticsValue.cpp
    analytics/LocalAnalytics.cpp
)
