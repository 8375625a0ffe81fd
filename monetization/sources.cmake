list(APPEND TORVANE_SOURCES
    InApp.cpp
    InAppsManager.cpp
    PopupBehaviour.cpp
    TorvaneAds.cpp
    UIRewardButton.cpp
    UIRewardButtonCIG.cpp
    UIRewardButtonRemote.cpp
    UIRewardButtonStore.cpp
    UIStore.cpp
    UIBonification.cpp
)
