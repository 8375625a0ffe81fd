torvane_test(playerdata_save_files_tests
    SOURCES
        SaveFiles_test.cpp
    LIBS torvane_game)
# Its own executable: the allocation probe replaces the global operator new.
torvane_test(playerdata_hostile_save_files_tests
    SOURCES
        HostileSaveFiles_test.cpp
        ../platform/support/allocation_probe.cpp
    LIBS torvane_game)
torvane_test(playerdata_save_crash_tests
    SOURCES
        SaveCrash_test.cpp
    LIBS torvane_game)
torvane_test(playerdata_manager_save_game_tests
    SOURCES
        ManagerSaveGame_test.cpp
    LIBS torvane_game)
torvane_test(playerdata_old_version_store_tests
    SOURCES
        ZAV_ObscuredPrefs_test.cpp
    LIBS torvane_game)
torvane_test(playerdata_saved_records_tests
    SOURCES
        SavedRecords_test.cpp
    LIBS torvane_game)
torvane_test(playerdata_types_tests
    SOURCES
        PlayerDataTypes_test.cpp
    LIBS torvane_game)
# The same registration once more against the developer flavour.
torvane_test(playerdata_developer_types_tests DEVELOPER_FLAVOUR
    SOURCES
        PlayerDataTypes_test.cpp
    LIBS torvane_game)
target_compile_definitions(playerdata_developer_types_tests PRIVATE EXPECT_DEVELOPER_FLAVOUR=1)
torvane_test(playerdata_new_items_tests
    SOURCES
        ManagerBundlesData_test.cpp
        EconomyManager_test.cpp
        ManagerNewItems_test.cpp
    LIBS torvane_game)
torvane_test(playerdata_leaderboard_tests
    SOURCES
        Leaderboard_test.cpp
        LeaderboardPanel_test.cpp
        GamesServiceSettings_test.cpp
    LIBS torvane_game)
target_compile_definitions(playerdata_leaderboard_tests PRIVATE TORVANE_ASSETS_DIR="${PROJECT_SOURCE_DIR}/assets")
