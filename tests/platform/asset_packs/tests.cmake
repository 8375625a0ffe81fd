torvane_test(platform_asset_packs_tests
    SOURCES
        LocalAssetPacks_test.cpp
        PackArchive_test.cpp
        PackDownloads_test.cpp
    LIBS torvane_platform PkgConfig::LIBARCHIVE)
