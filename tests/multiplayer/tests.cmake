torvane_test(multiplayer_tests
    SOURCES
        NetVehicleController_test.cpp
    LIBS torvane_game)
