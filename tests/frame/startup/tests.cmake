torvane_test(frame_startup_tests
    SOURCES
        BenchmarkInitalizer_test.cpp
        InitializationController_test.cpp
        LV_LoadingManager_test.cpp
        LocalizationManager_test.cpp
        LaunchLinks_test.cpp
        ManagerScenes_test.cpp
        SmallTools_test.cpp
        StartupServices_test.cpp
    LIBS torvane_content)

# The silent benchmark's developer test scene, against the developer flavour.
torvane_test(frame_startup_developer_tests DEVELOPER_FLAVOUR
    SOURCES
        SilentBenchTestScene_test.cpp
        NotificationsDebugPanel_test.cpp
        CloudTestPanel_test.cpp
    LIBS torvane_content)
