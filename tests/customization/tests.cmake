torvane_test(customization_inventory_tests
    SOURCES
        CarInventory_test.cpp
    LIBS torvane_game)
