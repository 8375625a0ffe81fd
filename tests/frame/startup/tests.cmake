torvane_test(frame_startup_tests
    SOURCES
        BenchmarkInitalizer_test.cpp
        InitializationController_test.cpp
    LIBS torvane_content)
