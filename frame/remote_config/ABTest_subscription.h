// The VIP subscription's daily gifts and cars (key "abtest_subscription_2").
#pragma once

#include "frame/remote_config/ABTest_Variant.h"
#include "frame/remote_config/Subscription_Item.h"

class ABTest_subscription : public ABTest_Variant {
public:
    Subscription_Item subscription;

    template <class V>
    void Fields(V& v)
    {
        ABTest_Variant::Fields(v);
        v("subscription", subscription);
    }
};
