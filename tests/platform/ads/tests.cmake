torvane_test(platform_ads_tests
    SOURCES
        LocalAdsSettings_test.cpp
    LIBS torvane_platform)
