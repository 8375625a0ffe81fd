list(APPEND TORVANE_SOURCES
    BenchmarkRig.cpp
    CarCatalogue.cpp
    CarTemplates.cpp
    Content.cpp
    PersistentManagers.cpp
    Scenes.cpp
    TestCar.cpp
    TestTrack.cpp
    UiTestPages.cpp
    UiTestScene.cpp
)
