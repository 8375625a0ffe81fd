torvane_test(determinism_tests
    SOURCES
        ChallengeScenes_test.cpp
        CityFreeDrive_test.cpp
        DeterminismCheck_test.cpp
        TestTrackCars_test.cpp
    LIBS torvane_content)
