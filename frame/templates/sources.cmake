list(APPEND TORVANE_SOURCES
    templates/CarPrefabLibrary.cpp
    templates/DetailsManager.cpp
    templates/IndirectReference.cpp
    templates/IndirectReference_GameObject.cpp
    templates/PackTemplates.cpp
    templates/WheelPrefabLibrary.cpp
    templates/PrefabLibraryManager.cpp
    templates/PoolManagerLibrary.cpp
)
