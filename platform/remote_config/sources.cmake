list(APPEND TORVANE_SOURCES
    remote_config/remote_config_client.cpp
    remote_config/remote_config_http_source.cpp
    remote_config/remote_config_sources.cpp
    remote_config/remote_config_template.cpp
    remote_config/remote_config_value.cpp
)
if(NOT TARGET PkgConfig::NETTLE)
    pkg_check_modules(NETTLE REQUIRED IMPORTED_TARGET nettle)
endif()
list(APPEND TORVANE_PLATFORM_LIBS PkgConfig::NETTLE)
