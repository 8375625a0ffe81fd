list(APPEND TORVANE_SOURCES
    device/device.cpp
    device/low_memory_watch.cpp
)
