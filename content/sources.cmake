list(APPEND TORVANE_SOURCES
    AudioSetup.cpp
    BenchmarkRig.cpp
    CarAudio.cpp
    CarCatalogue.cpp
    CarTemplates.cpp
    ConsentPopups.cpp
    Content.cpp
    GarageMenu.cpp
    PersistentManagers.cpp
    Scenes.cpp
    TestCar.cpp
    TestTrack.cpp
    UiTestPages.cpp
    UiTestScene.cpp
)
