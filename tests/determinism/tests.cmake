torvane_test(determinism_tests
    SOURCES
        TestTrackCars_test.cpp
    LIBS torvane_content)
