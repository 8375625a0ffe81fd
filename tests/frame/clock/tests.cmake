torvane_test(frame_clock_tests
    SOURCES
        Conversor_test.cpp
        Countdown_test.cpp
        Utils_test.cpp
    LIBS torvane_game)
torvane_test(frame_internet_time_tests
    SOURCES
        InternetTimeUtility_test.cpp
        TimeManager_test.cpp
    LIBS torvane_content PkgConfig::HTTPLIB)
torvane_test(frame_application_time_tests
    SOURCES
        ApplicationTimeData_test.cpp
    LIBS torvane_game)
