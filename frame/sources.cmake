list(APPEND TORVANE_SOURCES
    AdCountdown.cpp
    Chronometer.cpp
    CompleteState.cpp
    Conversor.cpp
    Countdown.cpp
    CrashlyticsInit.cpp
    DateTimeText.cpp
    DeliveryLoader.cpp
    GetABITool.cpp
    InitializingState.cpp
    InternetStateController.cpp
    InternetTimeUtility.cpp
    LocalizedText.cpp
    ManagerDebug.cpp
    ManagerErrors.cpp
    TimeDataInfo.cpp
    TimeManager.cpp
    TimeManagerImpl.cpp
    TryAgainState.cpp
    Utils.cpp
    ZAVDateTime.cpp
)
# The remote configuration keeps its own list in remote_config/ (paths relative to frame/).
include("${CMAKE_CURRENT_LIST_DIR}/remote_config/sources.cmake")
