list(APPEND TORVANE_SOURCES
    asset_packs/asset_pack_manifest.cpp
    asset_packs/local_asset_packs.cpp
    asset_packs/pack_archive.cpp
    asset_packs/pack_install.cpp
    asset_packs/pack_stream_unpack.cpp
    asset_packs/pack_transfer.cpp
)
list(APPEND TORVANE_PLATFORM_LIBS PkgConfig::LIBARCHIVE)
