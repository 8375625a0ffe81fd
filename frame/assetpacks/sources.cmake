# Asset packs: the loader, the megaskin queue, the records that name an asset inside a pack and the download
# screens (paths relative to frame/).
list(APPEND TORVANE_SOURCES
    assetpacks/BundleObject.cpp
    assetpacks/DeliveryLoader.cpp
    assetpacks/ManagerMegaskinsLoader.cpp
    assetpacks/hd/MaterialLoader.cpp
    assetpacks/hd/MaterialLoader_Android.cpp
    assetpacks/hd/MaterialLoaderManager.cpp
    assetpacks/hd/ProfileLoader.cpp
    assetpacks/ui/UIBundleDownloadMenuPopup.cpp
    assetpacks/ui/UIBundleDownloadPopup.cpp
    assetpacks/ui/UIBundleDownloadProgress.cpp
    assetpacks/ui/UIBundleNotAvailable.cpp
)
