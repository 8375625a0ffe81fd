// The progress toast's timers (local text "exp_toast_timers"; never fetched).
#pragma once

#include <vector>

#include "frame/remote_config/ABTest_Variant.h"
#include "frame/remote_config/Toast_timers_Item.h"

class ABTest_toasts : public ABTest_Variant {
public:
    std::vector<Toast_timers_Item> toasts;

    template <class V>
    void Fields(V& v)
    {
        ABTest_Variant::Fields(v);
        v("toasts", toasts);
    }
};
