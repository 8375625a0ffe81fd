torvane_test(platform_input_tests
    SOURCES
        Input_test.cpp
        SdlInput_test.cpp
    LIBS torvane_platform PkgConfig::SDL2)
