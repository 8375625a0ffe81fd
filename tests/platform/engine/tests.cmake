torvane_test(platform_engine_tests
    SOURCES
        DeviceChoice_test.cpp
        Event_test.cpp
        HookPass_test.cpp
        Log_test.cpp
        Lifecycle_test.cpp
        PooledActivation_test.cpp
        ../../harness/AllocationCounter.cpp
        Routine_test.cpp
        RunWideState_test.cpp
        Scene_test.cpp
        Transform_test.cpp
        ClassDefinitions_test.cpp
    LIBS torvane_platform)
