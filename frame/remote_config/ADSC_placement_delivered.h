// The switch of one ad placement; `placement_enum` is worked out from the name by the build step.
#pragma once

#include <string>

#include "monetization/ads/Network_Analytic_Placement.h"

struct ADSC_placement_delivered {
    std::string placement;
    Network_Analytic_Placement placement_enum = Network_Analytic_Placement::NONE;
    bool enabled = false;

    template <class V>
    void Fields(V& v)
    {
        v("placement", placement);
        v("placement_enum", placement_enum);
        v("enabled", enabled);
    }
};
