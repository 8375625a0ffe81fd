list(APPEND TORVANE_SOURCES
    InApp.cpp
    InAppsManager.cpp
    PopupBehaviour.cpp
    ShopTab.cpp
    TorvaneAds.cpp
    UIRewardButton.cpp
    UIRewardButtonCIG.cpp
    UIRewardButtonRemote.cpp
    UIRewardButtonStore.cpp
    UIStore.cpp
    UIBonification.cpp
)
