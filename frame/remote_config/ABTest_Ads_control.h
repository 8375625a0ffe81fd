// The ad rules (key "abtest_ads_control").
#pragma once

#include "frame/remote_config/ABTest_Variant.h"
#include "frame/remote_config/Ads_control.h"
#include "frame/remote_config/RemoteBuildResult.h"

class ABTest_Ads_control : public ABTest_Variant {
public:
    Ads_control ads_control;

    // Names each placement's member; a name that is no placement stops the reading of the text.
    RemoteBuildResult String_to_Enum();
    // The first entry's switch; false for a placement that is not listed.
    bool GetPlacementDelivered(Network_Analytic_Placement placement) const;

    template <class V>
    void Fields(V& v)
    {
        ABTest_Variant::Fields(v);
        v("ads_control", ads_control);
    }
};
