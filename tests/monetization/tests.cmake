torvane_test(monetization_tests
    SOURCES
        Ads_test.cpp
        ManagerPopups_test.cpp
        Purchases_test.cpp
        RewardButtonAndStore_test.cpp
        StoreCards_test.cpp
        StoreCarPacks_test.cpp
    LIBS torvane_game)
