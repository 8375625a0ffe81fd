torvane_test(frame_consent_tests
    SOURCES
        CoppaManager_test.cpp
        IDFALoader_test.cpp
        PostInitializationController_test.cpp
    LIBS torvane_content torvane_app_core)
