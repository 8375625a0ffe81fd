torvane_test(customization_inventory_tests
    SOURCES
        CarInventory_test.cpp
        ItemModules_test.cpp
        PresetDatabase_test.cpp
    LIBS torvane_game)
torvane_test(customization_apply_tests
    SOURCES
        Customizator_test.cpp
        ManagerCustomization_test.cpp
    LIBS torvane_game)
torvane_test(customization_thumbnail_tests
    SOURCES
        ZAV_TakeThumbnail_test.cpp
    LIBS torvane_game)
torvane_test(customization_skinswap_tests
    SOURCES
        SkinSwap_test.cpp
    LIBS torvane_game)
torvane_test(customization_thumbnail_gl_tests
    SOURCES
        ZAV_TakeThumbnailGl_test.cpp
    LIBS torvane_game PkgConfig::SDL2
    RUNNER "${PROJECT_SOURCE_DIR}/tests/harness/with_display.sh")
torvane_test(customization_workshop_tests UI_LAYOUT_SELF_CHECK
    SOURCES
        Workshop_test.cpp
        WorkshopGameServices_test.cpp
        SkinIcon_test.cpp
    LIBS torvane_content)
torvane_test(customization_picker_tests
    SOURCES
        ColorPicker_test.cpp
    LIBS torvane_game)
torvane_test(customization_window_tests
    SOURCES
        WorkshopWindow_test.cpp
    LIBS torvane_content PkgConfig::SDL2
    RUNNER "${PROJECT_SOURCE_DIR}/tests/harness/with_display.sh")
