// The coin respawn rule (key "abtest_cig_respawn").
#pragma once

#include "frame/remote_config/ABTest_Variant.h"
#include "frame/remote_config/CIG_Respawner.h"

// Ties one CIG_Respawner to its test code and variant; Fields visits the inherited pair before the
// rule.
class ABTest_cig_respawn : public ABTest_Variant {
public:
    CIG_Respawner cig_respawner;

    template <class V>
    void Fields(V& v)
    {
        ABTest_Variant::Fields(v);
        v("cig_respawner", cig_respawner);
    }
};
