torvane_test(ui_navigation_tests UI_LAYOUT_SELF_CHECK
    SOURCES
        navigation/Navigation_test.cpp
        navigation/PanelBases_test.cpp
        navigation/PopUpsToastsTopBars_test.cpp
        navigation/ThinPages_test.cpp
    LIBS torvane_content)
target_include_directories(ui_navigation_tests PRIVATE "${CMAKE_CURRENT_LIST_DIR}")
torvane_test(ui_animation_tests UI_LAYOUT_SELF_CHECK
    SOURCES
        animation/UiTweenComponents_test.cpp
        animation/VeilsAndFades_test.cpp
        animation/ZavSequence_test.cpp
    LIBS torvane_game)
torvane_test(ui_widgets_tests UI_LAYOUT_SELF_CHECK
    SOURCES
        widgets/SafeArea_test.cpp
        widgets/Widgets_test.cpp
    LIBS torvane_game)
torvane_test(ui_toasts_tests UI_LAYOUT_SELF_CHECK
    SOURCES
        toasts/AdvancedToasts_test.cpp
        toasts/EntryToasts_test.cpp
        toasts/InterfaceSounds_test.cpp
        toasts/ToastKinds_test.cpp
    LIBS torvane_content)
target_include_directories(ui_toasts_tests PRIVATE "${CMAKE_CURRENT_LIST_DIR}" "${CMAKE_CURRENT_LIST_DIR}/../frame/audio")
