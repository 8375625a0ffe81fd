torvane_test(multiplayer_tests UI_LAYOUT_SELF_CHECK
    SOURCES
        BasicControl_test.cpp
        DedicatedServer_test.cpp
        DeployManifests_test.cpp
        NetCarMessages_test.cpp
        NetCarStateStream_test.cpp
        NetVehicleController_test.cpp
        NetVehicleLink_test.cpp
        NetVehicleWheels_test.cpp
        OnlineRecords_test.cpp
        RegionUtility_test.cpp
        RotateToCamera_test.cpp
        ServerUnderAttack_test.cpp
        ClientMultiplayEntryPoint_test.cpp
        NormalizedScreenRect_test.cpp
        UIMultiplayerAccess_test.cpp
    LIBS torvane_game torvane_server_core PkgConfig::ENET PkgConfig::HTTPLIB
    LABELS server)
target_compile_definitions(multiplayer_tests PRIVATE TORVANE_SERVER_BINARY="$<TARGET_FILE:torvane_server>")
add_dependencies(multiplayer_tests torvane_server)
# Two minutes of 20 players against the server; part of every full run.
add_test(NAME multiplayer_soak COMMAND multiplayer_tests --gtest_also_run_disabled_tests
    --gtest_filter=ServerUnderAttack.DISABLED_SoakOfTwentyPlayers)
set_tests_properties(multiplayer_soak PROPERTIES LABELS soak TIMEOUT 300)

# The online HUD, its pause screen, room widgets and minimap as the multiplayer pack builds them.
torvane_test(online_hud_tests UI_LAYOUT_SELF_CHECK
    SOURCES
        MiniMap_test.cpp
        OnlineHud_test.cpp
        RoomWidgets_test.cpp
    LIBS torvane_content)
