torvane_test(platform_datetime_tests SOURCES
    date_time_test.cpp
    date_time_zone_test.cpp
    time_span_test.cpp
    LIBS torvane_platform
)
