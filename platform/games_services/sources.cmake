list(APPEND TORVANE_SOURCES
    games_services/local_games_services.cpp
)
