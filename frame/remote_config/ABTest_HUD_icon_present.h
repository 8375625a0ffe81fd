// Whether the driving HUD shows its store button (key "abtest_hud_icon_present").
#pragma once

#include "frame/remote_config/ABTest_Variant.h"

class ABTest_HUD_icon_present : public ABTest_Variant {
public:
    bool hud_icon_present = false;

    template <class V>
    void Fields(V& v)
    {
        ABTest_Variant::Fields(v);
        v("hud_icon_present", hud_icon_present);
    }
};
