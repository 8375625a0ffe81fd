list(APPEND TORVANE_SOURCES
    garagescene/GarageCamera.cpp
    garagescene/CarDummyPhysics.cpp
    garagescene/GarageDummiesReferences.cpp
    garagescene/CameraOrbiter.cpp
    menu/MainMenuLogic.cpp
    garage/UIGarageScroll.cpp
    garage/UIGarageRequirement.cpp
    garage/UIGarageRequirements.cpp
    menu/ShowInitialPanels.cpp
    menu/UICheats.cpp
    menu/UIEnterFreeCameraClickable.cpp
    menu/UIFreeCamMode.cpp
    menu/UIGameMode.cpp
    menu/UIProgressPopup.cpp
    menu/UISettings.cpp
    menu/UIToggleGraphicOption.cpp
)
