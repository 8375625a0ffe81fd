list(APPEND TORVANE_SOURCES
    push/push_client.cpp
    push/push_messaging.cpp
)
