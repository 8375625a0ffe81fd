list(APPEND TORVANE_SOURCES
    online_services/local_online_services.cpp
    online_services/http_online_services.cpp
)
