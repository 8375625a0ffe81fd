list(APPEND TORVANE_SOURCES
    model/CarCustomizationSet.cpp
    model/CarInventory.cpp
    model/CarMaterialPresetConversionMap.cpp
    thumbnails/CustomThumbnails.cpp
    thumbnails/SkinThumbnailStore.cpp
    thumbnails/ZAV_TakeThumbnail.cpp
    model/Item.cpp
    model/PresetDatabase.cpp
    apply/Customizator.cpp
    apply/ManagerCustomization.cpp
    workshop/UIWorkshopTabs.cpp
)
