// The chase camera's variant (key "abtest_cameras").
#pragma once

#include "frame/remote_config/ABTest_Variant.h"
#include "frame/remote_config/Cameras.h"

// Holds one Cameras object beside the inherited test code and variant and shows all three to a
// visitor.
class ABTest_cameras : public ABTest_Variant {
public:
    Cameras cameras;

    template <class V>
    void Fields(V& v)
    {
        ABTest_Variant::Fields(v);
        v("cameras", cameras);
    }
};
