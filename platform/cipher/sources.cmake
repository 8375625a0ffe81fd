list(APPEND TORVANE_SOURCES
    cipher/des_cbc.cpp
)
list(APPEND TORVANE_PLATFORM_LIBS PkgConfig::NETTLE)
