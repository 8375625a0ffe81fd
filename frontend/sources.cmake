list(APPEND TORVANE_SOURCES
    GarageCamera.cpp
    GarageDummiesReferences.cpp
    MainMenuLogic.cpp
)
