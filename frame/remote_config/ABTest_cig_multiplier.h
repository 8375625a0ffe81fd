// The coin multiplier offer (key "abtest_cig_multiplier_2", local text "abtest_cig_multiplier").
#pragma once

#include "frame/remote_config/ABTest_Variant.h"
#include "frame/remote_config/CIG_multiplier.h"

class ABTest_cig_multiplier : public ABTest_Variant {
public:
    CIG_multiplier cig_multiplier;

    template <class V>
    void Fields(V& v)
    {
        ABTest_Variant::Fields(v);
        v("cig_multiplier", cig_multiplier);
    }
};
