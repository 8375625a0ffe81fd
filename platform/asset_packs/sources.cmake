list(APPEND TORVANE_SOURCES
    asset_packs/asset_pack_manifest.cpp
    asset_packs/local_asset_packs.cpp
)
