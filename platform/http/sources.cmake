list(APPEND TORVANE_SOURCES
    http/http_client.cpp
    http/http_transfer.cpp
    http/http_url.cpp
    http/http_watchdog.cpp
)
list(APPEND TORVANE_PLATFORM_LIBS PkgConfig::HTTPLIB PkgConfig::OPENSSL)
