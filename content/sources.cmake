list(APPEND TORVANE_SOURCES
    Content.cpp
    Scenes.cpp
    UiTestPages.cpp
    UiTestScene.cpp
)
