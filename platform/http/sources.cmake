list(APPEND TORVANE_SOURCES
    http/http_client.cpp
)
list(APPEND TORVANE_PLATFORM_LIBS PkgConfig::HTTPLIB PkgConfig::OPENSSL)
