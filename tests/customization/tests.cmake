torvane_test(customization_inventory_tests
    SOURCES
        CarInventory_test.cpp
        ItemModules_test.cpp
        PresetDatabase_test.cpp
    LIBS torvane_game)
torvane_test(customization_apply_tests
    SOURCES
        Customizator_test.cpp
        ManagerCustomization_test.cpp
    LIBS torvane_game)
torvane_test(customization_thumbnail_tests
    SOURCES
        CustomThumbnails_test.cpp
    LIBS torvane_game)
