torvane_test(determinism_tests
    SOURCES
        CityFreeDrive_test.cpp
        DeterminismCheck_test.cpp
        TestTrackCars_test.cpp
    LIBS torvane_content)
