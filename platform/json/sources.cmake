list(APPEND TORVANE_SOURCES
    json/json_value.cpp
)
list(APPEND TORVANE_PLATFORM_LIBS nlohmann_json::nlohmann_json)
