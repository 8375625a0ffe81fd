torvane_test(reporting_tests
    SOURCES
        AdsAnalitics_test.cpp
        CIGAnalytics_test.cpp
        EconomyReporters_test.cpp
        MultiplayerAnalytics_test.cpp
        RemoteConfigReporters_test.cpp
    LIBS torvane_game)
torvane_test(reporting_devtools_tests
    SOURCES
        devtools/DeveloperTools_test.cpp
    LIBS torvane_content)
# The same developer-tool tests once more against the developer flavour.
torvane_test(reporting_devtools_developer_tests DEVELOPER_FLAVOUR
    SOURCES
        devtools/DeveloperTools_test.cpp
    LIBS torvane_content)
target_compile_definitions(reporting_devtools_developer_tests PRIVATE EXPECT_DEVELOPER_FLAVOUR=1)
