list(APPEND TORVANE_SOURCES
    ads/AdContinuation.cpp
    ads/BannerVeil.cpp
    ads/TorvaneAds.cpp
    ads/UIRewardButton.cpp
    ads/UIRewardButtonCIG.cpp
    ads/UIRewardButtonDailyX2.cpp
    ads/UIRewardButtonRemote.cpp
    ads/UIRewardButtonStore.cpp
    ads/UIRewardButtonWorkshop.cpp
)
