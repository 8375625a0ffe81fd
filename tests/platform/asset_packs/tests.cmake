torvane_test(platform_asset_packs_tests
    SOURCES
        LocalAssetPacks_test.cpp
    LIBS torvane_platform)
