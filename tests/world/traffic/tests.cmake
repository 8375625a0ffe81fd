torvane_test(traffic_tests
    SOURCES
        TSRoadGraph_test.cpp
        TSTrafficAI_test.cpp
        TSNavigation_test.cpp
        TSRingQueue_test.cpp
        TSTrafficLight_test.cpp
        TSRoadBlock_test.cpp
        ZAVInputGetTrafficAILow_test.cpp
        TrafficCarAudio_test.cpp
        TrafficCarts_test.cpp
        TrafficCargo_test.cpp
        TSSimpleCar_test.cpp
        TrafficEvents_test.cpp
        TSTrafficSpawner_test.cpp
    LIBS torvane_game)

torvane_test(traffic_network_tests
    SOURCES
        CityRoadNetwork_test.cpp
        TrafficContent_test.cpp
        TrafficContentParts_test.cpp
    LIBS torvane_content)

torvane_test(traffic_debug_tests
    SOURCES
        TrafficDebug_test.cpp
    LIBS torvane_game)
# The same switches once more against the developer flavour.
torvane_test(traffic_debug_developer_tests DEVELOPER_FLAVOUR
    SOURCES
        TrafficDebug_test.cpp
    LIBS torvane_game)
target_compile_definitions(traffic_debug_developer_tests PRIVATE EXPECT_DEVELOPER_FLAVOUR=1)
