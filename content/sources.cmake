list(APPEND TORVANE_SOURCES
    Content.cpp
    Scenes.cpp
    TestCar.cpp
    TestTrack.cpp
)
