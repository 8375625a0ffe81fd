list(APPEND TORVANE_SOURCES
    png/png_file.cpp
)
pkg_check_modules(LIBPNG REQUIRED IMPORTED_TARGET libpng)
list(APPEND TORVANE_PLATFORM_LIBS PkgConfig::LIBPNG)
