list(APPEND TORVANE_SOURCES
    BenchmarkRig.cpp
    CarCatalogue.cpp
    CarTemplates.cpp
    ConsentPopups.cpp
    Content.cpp
    GarageMenu.cpp
    PersistentManagers.cpp
    Scenes.cpp
    TestCar.cpp
    TestTrack.cpp
    UiBuild.cpp
    UiTestPages.cpp
    UiTestScene.cpp
)
