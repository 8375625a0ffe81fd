list(APPEND TORVANE_SOURCES
    InApp.cpp
    PopupBehaviour.cpp
)
