list(APPEND TORVANE_SOURCES
    online_match/http_online_match.cpp
)
