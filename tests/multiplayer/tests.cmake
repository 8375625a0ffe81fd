torvane_test(multiplayer_tests
    SOURCES
        NetCarMessages_test.cpp
        NetVehicleController_test.cpp
        OnlineRecords_test.cpp
    LIBS torvane_game)
