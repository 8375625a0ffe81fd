list(APPEND TORVANE_SOURCES
    BenchmarkRig.cpp
    Content.cpp
    PersistentManagers.cpp
    Scenes.cpp
    TestCar.cpp
    TestTrack.cpp
)
