list(APPEND TORVANE_SOURCES
    engine/log.cpp
    engine/main_thread.cpp
)
