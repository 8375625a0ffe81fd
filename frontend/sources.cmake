list(APPEND TORVANE_SOURCES
    garagescene/GarageCamera.cpp
    garagescene/CarDummyPhysics.cpp
    garagescene/CarDummyLights.cpp
    garagescene/DummyWheel.cpp
    garagescene/HideBannerWhilePopUps.cpp
    garagescene/MoveCarDummyPhisics.cpp
    garagescene/GarageDummiesReferences.cpp
    menu/MainMenuLogic.cpp
    garage/UIGarageScroll.cpp
    garage/UIGarageRequirement.cpp
    garage/UIGarageRequirements.cpp
    menu/ShowInitialPanels.cpp
    menu/UICheats.cpp
    menu/UIGameMode.cpp
    menu/UIProgressPopup.cpp
    menu/UISettings.cpp
)
