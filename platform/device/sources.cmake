list(APPEND TORVANE_SOURCES
    device/device.cpp
)
