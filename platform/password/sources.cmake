list(APPEND TORVANE_SOURCES
    password/password_hash.cpp
)
list(APPEND TORVANE_PLATFORM_LIBS PkgConfig::NETTLE)
