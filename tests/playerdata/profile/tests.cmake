torvane_test(playerdata_profile_tests
    SOURCES
        PlayerInfo_test.cpp
        ManagerCarInfo_test.cpp
        CarUnlock_test.cpp
        ManagerRewards_test.cpp
        DailyCalendar_test.cpp
        CarCustomization_test.cpp
        ManagerSocial_test.cpp
        CloudManager_test.cpp
    LIBS torvane_game)
# The game's own start-up with the content's managers object and catalogue.
torvane_test(playerdata_profile_run_tests
    SOURCES
        ProfileRuns_test.cpp
    LIBS torvane_content)
# The daily calendar's developer panel, against the developer flavour.
torvane_test(playerdata_daily_debug_tests DEVELOPER_FLAVOUR
    SOURCES
        DailyRewardsDebug_test.cpp
    LIBS torvane_game)
