list(APPEND TORVANE_SOURCES
    ads/local_ads.cpp
    ads/ads_journal.cpp
    ads/services_ads.cpp
    ads/adaptive_banner.cpp
    ads/ads_overlay.cpp
)
