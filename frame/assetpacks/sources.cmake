# Asset packs: the records that name an asset inside a pack (paths relative to frame/).
list(APPEND TORVANE_SOURCES
    assetpacks/BundleObject.cpp
    assetpacks/UIBundleDownloadMenuPopup.cpp
    assetpacks/UIBundleNotAvailable.cpp
)
