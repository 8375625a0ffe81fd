list(APPEND TORVANE_SOURCES
    ads/AdContinuation.cpp
    ads/AdOrchestrator.cpp
    ads/AdmobPluginInitialization.cpp
    ads/BannerController.cpp
    ads/BaseAdController.cpp
    ads/BannerVeil.cpp
    ads/InterstitialController.cpp
    ads/ManagerAds.cpp
    ads/TorvaneAds.cpp
    ads/UIRewardButton.cpp
    ads/UIRewardButtonCIG.cpp
    ads/UIRewardButtonDailyX2.cpp
    ads/UIRewardButtonRemote.cpp
    ads/UIRewardButtonStore.cpp
    ads/UIRewardButtonWorkshop.cpp
    ads/VRController.cpp
)
