pkg_check_modules(HTTPLIB_TESTS REQUIRED IMPORTED_TARGET cpp-httplib)
pkg_check_modules(OPENSSL_TESTS REQUIRED IMPORTED_TARGET openssl)
pkg_check_modules(ZLIB_TESTS REQUIRED IMPORTED_TARGET zlib)
torvane_test(platform_http_tests SOURCES http_client_test.cpp http_transfer_test.cpp
    LIBS torvane_platform PkgConfig::HTTPLIB_TESTS PkgConfig::OPENSSL_TESTS PkgConfig::ZLIB_TESTS)
