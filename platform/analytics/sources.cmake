list(APPEND TORVANE_SOURCES
    analytics/AnalyticsCollector.cpp
    analytics/AnalyticsValue.cpp
    analytics/LocalAnalytics.cpp
)
