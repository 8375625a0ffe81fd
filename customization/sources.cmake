list(APPEND TORVANE_SOURCES
    CarCustomizationSet.cpp
    CarInventory.cpp
    CarMaterialPresetConversionMap.cpp
    Item.cpp
    apply/Customizator.cpp
    apply/ManagerCustomization.cpp
    workshop/UIWorkshopTabs.cpp
)
