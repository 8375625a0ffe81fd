list(APPEND TORVANE_SOURCES
    crash_reporter/crash_reporter.cpp
)
