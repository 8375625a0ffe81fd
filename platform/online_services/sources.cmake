list(APPEND TORVANE_SOURCES
    online_services/local_online_services.cpp
)
