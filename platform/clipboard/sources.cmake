list(APPEND TORVANE_SOURCES
    clipboard/clipboard.cpp
)
