list(APPEND TORVANE_SOURCES
    model/CarCustomizationSet.cpp
    model/CarInventory.cpp
    model/CarMaterialPresetConversionMap.cpp
    thumbnails/CustomThumbnails.cpp
    model/Item.cpp
    model/PresetDatabase.cpp
    apply/Customizator.cpp
    apply/ManagerCustomization.cpp
    workshop/UIWorkshopTabs.cpp
    workshop/CustomizationCameraController.cpp
)
