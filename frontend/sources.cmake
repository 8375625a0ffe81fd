list(APPEND TORVANE_SOURCES
    GarageCamera.cpp
    CarDummyPhysics.cpp
    GarageDummiesReferences.cpp
    MainMenuLogic.cpp
)
