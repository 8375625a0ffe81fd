torvane_test(frame_assetpacks_tests
    SOURCES
        BundleObject_test.cpp
        DeliveryLoader_test.cpp
        HdLoaders_test.cpp
        PackDelivery_test.cpp
        PackReferences_test.cpp
        StartUpDownload_test.cpp
    LIBS torvane_game)
