list(APPEND TORVANE_SOURCES
    json/json_value.cpp
)
find_package(nlohmann_json 3 REQUIRED)
list(APPEND TORVANE_PLATFORM_LIBS nlohmann_json::nlohmann_json)
