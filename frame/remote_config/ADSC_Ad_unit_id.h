// The ad network's unit ids per ad unit (configuration values).
#pragma once

#include <string>

struct ADSC_Ad_unit_id {
    std::string banner;
    std::string interstitial_common;
    std::string interstitial_first;
    std::string interstitial_countdown;
    std::string rewarded;

    // The strings are the keys the visitor works with, kept apart from the member names: renaming
    // a member alone leaves the configuration text's keys as they were.
    template <class V>
    void Fields(V& v)
    {
        v("banner", banner);
        v("interstitial_common", interstitial_common);
        v("interstitial_first", interstitial_first);
        v("interstitial_countdown", interstitial_countdown);
        v("rewarded", rewarded);
    }
};
