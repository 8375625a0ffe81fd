list(APPEND TORVANE_SOURCES
    CrashlyticsInit.cpp
    DateTimeText.cpp
    DeliveryLoader.cpp
    ManagerDebug.cpp
    ManagerErrors.cpp
    ZAVDateTime.cpp
)
# The remote configuration keeps its own list in remote_config/ (paths relative to frame/).
include("${CMAKE_CURRENT_LIST_DIR}/remote_config/sources.cmake")
