list(APPEND TORVANE_SOURCES
    input/axes.cpp
    input/input.cpp
    input/key_names.cpp
    input/scripted_backend.cpp
    input/sdl_input.cpp
    input/sdl_keys.cpp
)
list(APPEND TORVANE_PLATFORM_LIBS PkgConfig::SDL2)
