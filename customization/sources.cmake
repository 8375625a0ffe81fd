list(APPEND TORVANE_SOURCES
    CarCustomizationSet.cpp
    CarInventory.cpp
    CarMaterialPresetConversionMap.cpp
    CustomThumbnails.cpp
    Item.cpp
    PresetDatabase.cpp
    apply/Customizator.cpp
    apply/ManagerCustomization.cpp
    workshop/UIWorkshopTabs.cpp
)
