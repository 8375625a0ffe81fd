list(APPEND TORVANE_SOURCES
    InApp.cpp
    InAppsManager.cpp
    PopupBehaviour.cpp
)
