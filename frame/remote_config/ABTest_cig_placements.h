// The collectible-coin placements (key "abtest_cig_placements").
#pragma once

#include "frame/remote_config/ABTest_Variant.h"
#include "frame/remote_config/CigPlacements.h"

// Holds one CigPlacements object with the test code and variant it came from, and offers them to a
// visitor base first.
class ABTest_cig_placements : public ABTest_Variant {
public:
    CigPlacements cig_placements;

    template <class V>
    void Fields(V& v)
    {
        ABTest_Variant::Fields(v);
        v("cig_placements", cig_placements);
    }
};
