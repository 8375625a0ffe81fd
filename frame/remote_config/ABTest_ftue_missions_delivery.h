// Whether the tutorial missions are offered (key "abtest_ftue_missions_delivery").
#pragma once

#include "frame/remote_config/ABTest_Variant.h"

class ABTest_ftue_missions_delivery : public ABTest_Variant {
public:
    bool missions_deliverded = false;

    template <class V>
    void Fields(V& v)
    {
        ABTest_Variant::Fields(v);
        v("missions_deliverded", missions_deliverded);
    }
};
