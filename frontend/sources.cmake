list(APPEND TORVANE_SOURCES
    GarageDummiesReferences.cpp
    MainMenuLogic.cpp
)
