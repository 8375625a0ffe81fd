torvane_test(reporting_tests
    SOURCES
        CIGAnalytics_test.cpp
    LIBS torvane_game)
