list(APPEND TORVANE_SOURCES
    asset_packs/asset_pack_manifest.cpp
    asset_packs/local_asset_packs.cpp
    asset_packs/pack_archive.cpp
)
list(APPEND TORVANE_PLATFORM_LIBS PkgConfig::LIBARCHIVE)
