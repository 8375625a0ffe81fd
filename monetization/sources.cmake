# The store, its popups and the daily reward keep their own list in store/ (paths relative to monetization/).
include("${CMAKE_CURRENT_LIST_DIR}/store/sources.cmake")
list(APPEND TORVANE_SOURCES
    AdContinuation.cpp
    BannerVeil.cpp
    TorvaneAds.cpp
    UIRewardButton.cpp
    UIRewardButtonCIG.cpp
    UIRewardButtonRemote.cpp
    UIRewardButtonStore.cpp
    UIRewardButtonWorkshop.cpp
    UIRewardButtonDailyX2.cpp
)
