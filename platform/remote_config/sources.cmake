list(APPEND TORVANE_SOURCES
    remote_config/remote_config_client.cpp
    remote_config/remote_config_http_source.cpp
    remote_config/remote_config_sources.cpp
    remote_config/remote_config_template.cpp
    remote_config/remote_config_value.cpp
)
list(APPEND TORVANE_PLATFORM_LIBS PkgConfig::NETTLE)
