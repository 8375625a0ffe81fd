list(APPEND TORVANE_SOURCES
    store/InApp.cpp
    store/InAppDataCache.cpp
    store/InAppCurrency.cpp
    store/InAppNoAds.cpp
    store/InAppStarterPack.cpp
    store/InAppsManager.cpp
    store/ManagerPopups.cpp
    store/NeedMoreCredits.cpp
    store/PopupBehaviour.cpp
    store/ShopTab.cpp
    store/UIStore.cpp
    store/UIBonification.cpp
    store/UIDailyReward.cpp
    store/UIDailyRewardComplete_PopUp.cpp
    store/UIDailyRewardElement.cpp
    store/UIPurchaseFailed.cpp
)
