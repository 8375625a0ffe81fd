list(APPEND TORVANE_SOURCES
    input/axes.cpp
    input/input.cpp
    input/key_names.cpp
    input/scripted_backend.cpp
    input/sdl_input.cpp
    input/sdl_keys.cpp
)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
list(APPEND TORVANE_PLATFORM_LIBS PkgConfig::SDL2)
