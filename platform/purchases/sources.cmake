list(APPEND TORVANE_SOURCES
    purchases/local_purchases.cpp
    purchases/http_receipt_server.cpp
)
list(APPEND TORVANE_PLATFORM_LIBS PkgConfig::NETTLE PkgConfig::HOGWEED)
