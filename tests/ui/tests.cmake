torvane_test(ui_navigation_tests
    SOURCES
        navigation/Navigation_test.cpp
        navigation/PopUpsToastsTopBars_test.cpp
    LIBS torvane_content)
target_include_directories(ui_navigation_tests PRIVATE "${CMAKE_CURRENT_LIST_DIR}")
