torvane_test(determinism_tests
    SOURCES
        DeterminismCheck_test.cpp
        TestTrackCars_test.cpp
    LIBS torvane_content)
