list(APPEND TORVANE_SOURCES
    purchases/local_purchases.cpp
)
list(APPEND TORVANE_PLATFORM_LIBS PkgConfig::NETTLE)
