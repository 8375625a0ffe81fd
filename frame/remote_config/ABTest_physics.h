// The physics variant (key "abtest_physics"): "default" keeps the standard car templates and handling; any
// other value selects the alternative variant where one exists.
#pragma once

#include <string>

#include "frame/remote_config/ABTest_Variant.h"

class ABTest_physics : public ABTest_Variant {
public:
    std::string physics;

    template <class V>
    void Fields(V& v)
    {
        ABTest_Variant::Fields(v);
        v("physics", physics);
    }
};
