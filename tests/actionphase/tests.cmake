torvane_test(actionphase_tests
    SOURCES
        DrivingScene_test.cpp
    LIBS torvane_content)
