list(APPEND TORVANE_SOURCES
    window/sdl_window.cpp
    window/window.cpp
)
list(APPEND TORVANE_PLATFORM_LIBS PkgConfig::SDL2 PkgConfig::EPOXY)
