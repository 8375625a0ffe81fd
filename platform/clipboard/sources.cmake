list(APPEND TORVANE_SOURCES
    clipboard/clipboard.cpp
    clipboard/sdl_clipboard.cpp
)
