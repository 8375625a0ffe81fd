// What both ads networks keep of the ads they show, and the list of them the window draws.
#pragma once

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/ads.h"

struct AdsOnScreenState {
    std::map<std::pair<AdFormat, std::string>, double> fullScreenUntil;   // real seconds each shown ad closes at
    std::set<std::string> bannersShown;
    std::map<std::string, float> bannerHeights;   // by ad-unit id: the height the view was made with

    float BannerHeight(const std::string& adUnitId) const
    {
        const auto found = bannerHeights.find(adUnitId);
        return found == bannerHeights.end() ? 0.0f : found->second;
    }
    std::vector<AdOnScreen> List(double now) const
    {
        std::vector<AdOnScreen> shown;
        for (const auto& [key, until] : fullScreenUntil)
            shown.push_back({key.first, key.second, std::max(0.0, until - now), 0.0f});
        for (const std::string& banner : bannersShown) shown.push_back({AdFormat::Banner, banner, 0.0, BannerHeight(banner)});
        return shown;
    }
};
