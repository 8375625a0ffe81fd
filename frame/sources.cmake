list(APPEND TORVANE_SOURCES
    CrashlyticsInit.cpp
    DeliveryLoader.cpp
    ManagerDebug.cpp
    ManagerErrors.cpp
)
