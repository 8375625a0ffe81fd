list(APPEND TORVANE_SOURCES
    GarageCamera.cpp
    CarDummyPhysics.cpp
    GarageDummiesReferences.cpp
    MainMenuLogic.cpp
    garage/UIGarageScroll.cpp
    garage/UIGarageRequirement.cpp
    garage/UIGarageRequirements.cpp
    ShowInitialPanels.cpp
    menu/UICheats.cpp
    menu/UIGameMode.cpp
    menu/UIProgressPopup.cpp
    menu/UISettings.cpp
)
