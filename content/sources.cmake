list(APPEND TORVANE_SOURCES
    placeholder.cpp
)
