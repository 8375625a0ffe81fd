list(APPEND TORVANE_SOURCES
    http/http_client.cpp
    http/http_transfer.cpp
    http/http_url.cpp
    http/http_watchdog.cpp
)
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
pkg_check_modules(OPENSSL REQUIRED IMPORTED_TARGET openssl)
list(APPEND TORVANE_PLATFORM_LIBS PkgConfig::HTTPLIB PkgConfig::OPENSSL)
