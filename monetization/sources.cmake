list(APPEND TORVANE_SOURCES
    InApp.cpp
    InAppsManager.cpp
    ManagerPopups.cpp
    PopupBehaviour.cpp
    TorvaneAds.cpp
    UIRewardButton.cpp
    UIRewardButtonCIG.cpp
    UIStore.cpp
    UIBonification.cpp
)
