list(APPEND TORVANE_SOURCES
    CrashlyticsInit.cpp
    DateTimeText.cpp
    DeliveryLoader.cpp
    ManagerDebug.cpp
    ManagerErrors.cpp
    ZAVDateTime.cpp
)
