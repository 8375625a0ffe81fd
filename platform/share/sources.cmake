list(APPEND TORVANE_SOURCES
    share/share.cpp
)
