list(APPEND TORVANE_SOURCES
    AdCountdown.cpp
    Chronometer.cpp
    Conversor.cpp
    Countdown.cpp
    CrashlyticsInit.cpp
    DeliveryLoader.cpp
    GetABITool.cpp
    LocalizedText.cpp
    ManagerDebug.cpp
    ManagerErrors.cpp
    Utils.cpp
)
