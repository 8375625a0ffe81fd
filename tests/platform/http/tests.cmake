torvane_test(platform_http_tests SOURCES http_client_test.cpp http_transfer_test.cpp http_download_test.cpp
    LIBS torvane_platform PkgConfig::HTTPLIB PkgConfig::OPENSSL PkgConfig::ZLIB)
