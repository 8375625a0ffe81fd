list(APPEND TORVANE_SOURCES
    password/password_hash.cpp
)
if(NOT TARGET PkgConfig::NETTLE)
    pkg_check_modules(NETTLE REQUIRED IMPORTED_TARGET nettle)
endif()
list(APPEND TORVANE_PLATFORM_LIBS PkgConfig::NETTLE)
