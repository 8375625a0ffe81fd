list(APPEND TORVANE_SOURCES
    BenchmarkRig.cpp
    CarCatalogue.cpp
    CarTemplates.cpp
    CitySector.cpp
    ConsentPopups.cpp
    Content.cpp
    DrivableCarTemplates.cpp
    DrivingHud.cpp
    DrivingScene.cpp
    GarageMenu.cpp
    PersistentManagers.cpp
    Scenes.cpp
    TestCar.cpp
    TestTrack.cpp
    UiTestPages.cpp
    UiTestScene.cpp
)
