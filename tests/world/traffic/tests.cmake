torvane_test(traffic_tests
    SOURCES
        TSRoadGraph_test.cpp
    LIBS torvane_game)
