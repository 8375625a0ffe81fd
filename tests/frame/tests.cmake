torvane_test(frame_tests
    SOURCES
        ManagerAnalytics_test.cpp
        Singleton_test.cpp
        ManagerErrors_test.cpp
    LIBS torvane_game)
torvane_test(frame_flavour_tests
    SOURCES
        ManagerDebug_test.cpp
    LIBS torvane_game)
# The same switchboard tests once more against the developer flavour.
torvane_test(frame_developer_flavour_tests DEVELOPER_FLAVOUR
    SOURCES
        ManagerDebug_test.cpp
    LIBS torvane_game)
target_compile_definitions(frame_developer_flavour_tests PRIVATE EXPECT_DEVELOPER_FLAVOUR=1)
torvane_test(frame_templates_tests
    SOURCES
        templates/CarPrefabLibrary_test.cpp
        templates/PackParts_test.cpp
    LIBS torvane_game)
torvane_test(frame_analytics_tests
    SOURCES
        analytics/IPLocationUtil_test.cpp
    LIBS torvane_game PkgConfig::HTTPLIB)
