torvane_test(platform_games_services_tests
    SOURCES
        LocalGamesServices_test.cpp
    LIBS torvane_services_core torvane_platform)
