list(APPEND TORVANE_SOURCES
    utc_clock/utc_clock.cpp
)
