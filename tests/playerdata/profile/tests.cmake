torvane_test(playerdata_profile_tests
    SOURCES
        PlayerInfo_test.cpp
        ManagerCarInfo_test.cpp
    LIBS torvane_game)
