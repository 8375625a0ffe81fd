torvane_test(app_tests
    SOURCES
        AppOptions_test.cpp
        AudioRun_test.cpp
        Backends_test.cpp
        DisplayOptions_test.cpp
        HeadlessRun_test.cpp
        Screenshot_test.cpp
        UiInputBridge_test.cpp
    LIBS torvane_app_core torvane_flavour)
target_compile_definitions(app_tests PRIVATE TORVANE_GAME_BINARY="$<TARGET_FILE:torvane>"
                                             TORVANE_ASSETS_DIR="${PROJECT_SOURCE_DIR}/assets")
add_dependencies(app_tests torvane)

# The app's loops end every way a run can end, with the saved game on them.
torvane_test(app_run_end_tests
    SOURCES
        RunEnd_test.cpp
    LIBS torvane_game torvane_app_core)

torvane_test(app_script_tests
    SOURCES
        GameScript_test.cpp
    LIBS torvane_app_core)

# The start-up of the real executable, end to end.
torvane_test(app_startup_run_tests
    SOURCES
        StartupRun_test.cpp
    LIBS torvane_platform)

# The same start-up in the hand-driven engine.
torvane_test(app_startup_game_tests
    SOURCES
        StartupGame_test.cpp
    LIBS torvane_content torvane_app_core)
target_compile_definitions(app_startup_run_tests PRIVATE TORVANE_GAME_BINARY="$<TARGET_FILE:torvane>"
                                                         TORVANE_SERVICES_BINARY="$<TARGET_FILE:torvane_services>"
                                                         TORVANE_VERSION_TEXT="${TORVANE_VERSION_TEXT}")
add_dependencies(app_startup_run_tests torvane torvane_services)

# The windowed game needs a display: these run on a private Xvfb (see tests/harness/with_display.sh).
torvane_test(app_window_tests
    SOURCES
        WindowedRun_test.cpp
    LIBS torvane_platform
    RUNNER "${PROJECT_SOURCE_DIR}/tests/harness/with_display.sh")
target_compile_definitions(app_window_tests PRIVATE TORVANE_GAME_BINARY="$<TARGET_FILE:torvane>")
add_dependencies(app_window_tests torvane)

# The free drive of the real executable, end to end; the saved records are read back with the game's own types.
torvane_test(app_free_drive_tests
    SOURCES
        FreeDrive_test.cpp
    LIBS torvane_content)
target_compile_definitions(app_free_drive_tests PRIVATE TORVANE_GAME_BINARY="$<TARGET_FILE:torvane>")
add_dependencies(app_free_drive_tests torvane)

# Photo mode in the real executable: pause, photo mode, a picture taken and shared, headless and in a window (on
# a private Xvfb).
torvane_test(app_photo_drive_tests
    SOURCES
        PhotoModeDrive_test.cpp
    LIBS torvane_platform
    RUNNER "${PROJECT_SOURCE_DIR}/tests/harness/with_display.sh")
target_compile_definitions(app_photo_drive_tests PRIVATE TORVANE_GAME_BINARY="$<TARGET_FILE:torvane>"
                                                         TORVANE_VERSION_TEXT="${TORVANE_VERSION_TEXT}")
add_dependencies(app_photo_drive_tests torvane)
# A challenge of the real executable, end to end: the radar run from its entry point back to free driving.
torvane_test(app_challenge_drive_tests
    SOURCES
        ChallengeDrive_test.cpp
    LIBS torvane_content)
target_compile_definitions(app_challenge_drive_tests PRIVATE TORVANE_GAME_BINARY="$<TARGET_FILE:torvane>")
add_dependencies(app_challenge_drive_tests torvane)
# The coin ahead of the spawn, driven through by the real executable twice.
torvane_test(app_coin_drive_tests
    SOURCES
        CoinDrive_test.cpp
    LIBS torvane_content)
target_compile_definitions(app_coin_drive_tests PRIVATE TORVANE_GAME_BINARY="$<TARGET_FILE:torvane>")
add_dependencies(app_coin_drive_tests torvane)

# The main menu of the real executable, end to end: home, game modes, the drive start and the quit question.
torvane_test(app_main_menu_tests UI_LAYOUT_SELF_CHECK
    SOURCES
        MainMenuRun_test.cpp
    LIBS torvane_content)
target_compile_definitions(app_main_menu_tests PRIVATE TORVANE_GAME_BINARY="$<TARGET_FILE:torvane>")
add_dependencies(app_main_menu_tests torvane)

# A new player's first drives with the tutorial and the zone guidance, end to end.
torvane_test(app_tutorial_run_tests
    SOURCES
        TutorialRun_test.cpp
    LIBS torvane_content)
target_compile_definitions(app_tutorial_run_tests PRIVATE TORVANE_GAME_BINARY="$<TARGET_FILE:torvane>")
add_dependencies(app_tutorial_run_tests torvane)
# The workshop of the real executable, end to end: the skin tab's miniature files and the way back out.
torvane_test(app_workshop_run_tests UI_LAYOUT_SELF_CHECK
    SOURCES
        WorkshopRun_test.cpp
    LIBS torvane_content)
target_compile_definitions(app_workshop_run_tests PRIVATE TORVANE_GAME_BINARY="$<TARGET_FILE:torvane>")
add_dependencies(app_workshop_run_tests torvane)
