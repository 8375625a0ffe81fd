list(APPEND TORVANE_SOURCES
    InApp.cpp
    InAppsManager.cpp
    ManagerPopups.cpp
    PopupBehaviour.cpp
    ShopTab.cpp
    TorvaneAds.cpp
    UIRewardButton.cpp
    UIRewardButtonCIG.cpp
    UIRewardButtonRemote.cpp
    UIRewardButtonStore.cpp
    UIRewardButtonWorkshop.cpp
    UIStore.cpp
    UIBonification.cpp
)
