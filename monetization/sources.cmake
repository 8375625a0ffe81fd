list(APPEND TORVANE_SOURCES
    InApp.cpp
    InAppCurrency.cpp
    InAppNoAds.cpp
    InAppStarterPack.cpp
    InAppsManager.cpp
    ManagerPopups.cpp
    NeedMoreCredits.cpp
    PopupBehaviour.cpp
    ShopTab.cpp
    UIStore.cpp
    UIBonification.cpp
    UIDailyReward.cpp
    UIDailyRewardComplete_PopUp.cpp
    UIDailyRewardElement.cpp
    UIPurchaseFailed.cpp
)

# The ads keep their own list in ads/ (paths relative to monetization/).
include("${CMAKE_CURRENT_LIST_DIR}/ads/sources.cmake")
