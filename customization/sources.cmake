list(APPEND TORVANE_SOURCES
    model/AssetReference.cpp
    model/CarCustomizationSet.cpp
    model/CarInventoryItem.cpp
    model/CarInventory.cpp
    model/CarMaterialPresetConversionMap.cpp
    thumbnails/CustomThumbnails.cpp
    model/Item.cpp
    model/PresetDatabase.cpp
    model/SkinModule.cpp
    model/SkinPreset.cpp
    model/Wheel.cpp
    apply/CarLookLibrary.cpp
    apply/Customizator.cpp
    apply/ManagerCustomization.cpp
    workshop/UIWorkshopTabs.cpp
)
