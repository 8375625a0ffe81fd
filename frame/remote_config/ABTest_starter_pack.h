// The starter-pack offer (key "abtest_starter_pack_2").
#pragma once

#include "frame/remote_config/ABTest_Variant.h"
#include "frame/remote_config/Starter_pack_Item.h"

class ABTest_starter_pack : public ABTest_Variant {
public:
    // ABTest_inapps::Initialize reads this to fill the starter pack product: three type and value
    // pairs and the timer.
    Starter_pack_Item starter_pack;

    template <class V>
    void Fields(V& v)
    {
        ABTest_Variant::Fields(v);
        v("starter_pack", starter_pack);
    }
};
