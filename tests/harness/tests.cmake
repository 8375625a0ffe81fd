torvane_test(harness_tests
    SOURCES
        EngineHarness_test.cpp
        LabelFit_test.cpp
    LIBS torvane_platform)
