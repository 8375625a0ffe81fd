torvane_test(monetization_tests
    SOURCES
        AdMachinery_test.cpp
        Ads_test.cpp
        ManagerPopups_test.cpp
        Purchases_test.cpp
        RewardButtonAndStore_test.cpp
        StoreCards_test.cpp
        StoreCarPacks_test.cpp
        VideoGiftChain_test.cpp
    LIBS torvane_game)

torvane_test(reward_button_tests
    SOURCES
        RewardButtonFamily_test.cpp
        AnalyticsAdLayer_test.cpp
        AdDebugPanels_test.cpp
        BannerVeil_test.cpp
        StoreQaTools_test.cpp
    LIBS torvane_content)
