torvane_test(frame_assetpacks_tests
    SOURCES
        BundleObject_test.cpp
    LIBS torvane_game)
