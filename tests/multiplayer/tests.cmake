torvane_test(multiplayer_tests
    SOURCES
        DedicatedServer_test.cpp
        DeployManifests_test.cpp
        NetCarMessages_test.cpp
        NetVehicleController_test.cpp
        OnlineRecords_test.cpp
    LIBS torvane_game torvane_server_core)
