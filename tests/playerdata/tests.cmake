torvane_test(playerdata_save_files_tests
    SOURCES
        SaveFiles_test.cpp
    LIBS torvane_game)
