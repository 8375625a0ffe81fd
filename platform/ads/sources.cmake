list(APPEND TORVANE_SOURCES
    ads/local_ads.cpp
)
