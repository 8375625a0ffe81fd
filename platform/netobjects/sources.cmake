list(APPEND TORVANE_SOURCES
    netobjects/net_objects.cpp
    netobjects/net_payload.cpp
)
list(APPEND TORVANE_PLATFORM_LIBS PkgConfig::ENET)
