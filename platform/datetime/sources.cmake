list(APPEND TORVANE_SOURCES
    datetime/calendar.cpp
    datetime/date_time.cpp
    datetime/date_time_text.cpp
    datetime/time_span.cpp
    datetime/time_zone.cpp
)
