list(APPEND TORVANE_SOURCES
    window/sdl_window.cpp
    window/window.cpp
)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
list(APPEND TORVANE_PLATFORM_LIBS PkgConfig::SDL2 PkgConfig::EPOXY)
