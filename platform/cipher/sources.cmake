list(APPEND TORVANE_SOURCES
    cipher/des_cbc.cpp
)
pkg_check_modules(NETTLE REQUIRED IMPORTED_TARGET nettle)
list(APPEND TORVANE_PLATFORM_LIBS PkgConfig::NETTLE)
