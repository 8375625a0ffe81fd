// The ad rules of the configuration: unit ids, per-placement switches and the frequency numbers.
#pragma once

#include <vector>

#include "frame/remote_config/ADSC_Ad_unit_id.h"
#include "frame/remote_config/ADSC_frequency_control.h"
#include "frame/remote_config/ADSC_placement_delivered.h"

struct Ads_control {
    ADSC_Ad_unit_id ad_unit_id;
    std::vector<ADSC_placement_delivered> ad_placement_delivered;
    ADSC_frequency_control ad_frequency_control;

    template <class V>
    void Fields(V& v)
    {
        v("ad_unit_id", ad_unit_id);
        v("ad_placement_delivered", ad_placement_delivered);
        v("ad_frequency_control", ad_frequency_control);
    }
};
