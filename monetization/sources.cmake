list(APPEND TORVANE_SOURCES
    InAppsManager.cpp
)
