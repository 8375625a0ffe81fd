pkg_check_modules(HTTPLIB_TESTS REQUIRED IMPORTED_TARGET cpp-httplib)
pkg_check_modules(OPENSSL_TESTS REQUIRED IMPORTED_TARGET openssl)
torvane_test(platform_http_tests SOURCES http_client_test.cpp
    LIBS torvane_platform PkgConfig::HTTPLIB_TESTS PkgConfig::OPENSSL_TESTS)
