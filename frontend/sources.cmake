list(APPEND TORVANE_SOURCES
    GarageCamera.cpp
    GarageDummiesReferences.cpp
    MainMenuLogic.cpp
    menu/UICheats.cpp
    menu/UIGameMode.cpp
    menu/UIProgressPopup.cpp
    menu/UISettings.cpp
)
