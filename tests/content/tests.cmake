torvane_test(content_car_template_tests
    SOURCES
        CarBodyBuilder_test.cpp
        CarTemplates_test.cpp
        CarLooks_test.cpp
        DrivableCars_test.cpp
        GameLayers_test.cpp
    LIBS torvane_content)

torvane_test(content_profile_table_tests SOURCES PerformanceProfiles_test.cpp LIBS torvane_content)

torvane_test(content_city_tests
    SOURCES
        BuildingDetails_test.cpp
        City_test.cpp
        MultiplayerPack_test.cpp
    LIBS torvane_content)

torvane_test(content_sector_tests
    SOURCES
        sectors/HiddenVolumes_test.cpp
        sectors/LodScenery_test.cpp
        sectors/AirportProps_test.cpp
        sectors/PropEffects_test.cpp
        sectors/PropGrounding_test.cpp
        sectors/RoadClearance_test.cpp
        sectors/Sectors_test.cpp
        sectors/TreeVariants_test.cpp
    LIBS torvane_content)

torvane_test(content_lighting_tests SOURCES lighting/Lightmaps_test.cpp LIBS torvane_content)
torvane_test(content_challenge_scene_tests SOURCES ChallengeScenes_test.cpp LIBS torvane_content)
torvane_test(content_customization_preview_tests SOURCES CustomizationPreviewScenes_test.cpp LIBS torvane_content)
torvane_test(content_coin_placement_tests SOURCES CoinPlacements_test.cpp LIBS torvane_content)

torvane_test(content_pack_tests
    SOURCES
        PackContent_test.cpp
    LIBS torvane_content)

torvane_test(content_ui_tests UI_LAYOUT_SELF_CHECK SOURCES ui/CarPackPicture_test.cpp ui/IconAtlas_test.cpp ui/StorePackPicture_test.cpp ui/ScreenTemplates_test.cpp
    LIBS torvane_content)
