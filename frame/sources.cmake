list(APPEND TORVANE_SOURCES
    BenchmarkInitalizer.cpp
    CrashlyticsInit.cpp
    DateTimeText.cpp
    DeliveryLoader.cpp
    HierarchyFolder.cpp
    InitializationController.cpp
    InitializationControllerSceneLoader.cpp
    LV_LoadingManager.cpp
    LoadAndSetActiveScene.cpp
    LocalizationItem.cpp
    LocalizationManager.cpp
    LocalizationManagerImpl.cpp
    ManagerDebug.cpp
    ManagerErrors.cpp
    ManagerScenes.cpp
    OrbitAround.cpp
    Persistent.cpp
    PlayerPrefsSimple.cpp
    ReloadGame.cpp
    SceneLoader.cpp
    TextForms.cpp
    ZAVDateTime.cpp
    ZAVSequenceManagerImpl.cpp
)
# The remote configuration keeps its own list in remote_config/ (paths relative to frame/).
include("${CMAKE_CURRENT_LIST_DIR}/remote_config/sources.cmake")
