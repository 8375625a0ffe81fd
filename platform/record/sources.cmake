list(APPEND TORVANE_SOURCES
    record/record_io.cpp
)
