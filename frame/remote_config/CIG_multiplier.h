// The rewarded-video multiplier offered for collected coins: four values and the weights of a weighted random
// choice among them (the first value when none is chosen).
#pragma once

#include <cstdint>

struct CIG_multiplier {
    bool cig_active = false;
    std::int32_t input_cig = 0;   // currency value of one coin
    std::int32_t value_1 = 0;
    std::int32_t value_2 = 0;
    std::int32_t value_3 = 0;
    std::int32_t value_4 = 0;
    float probability_1 = 0.0f;
    float probability_2 = 0.0f;
    float probability_3 = 0.0f;
    float probability_4 = 0.0f;

    template <class V>
    void Fields(V& v)
    {
        v("cig_active", cig_active);
        v("input_cig", input_cig);
        v("value_1", value_1);
        v("value_2", value_2);
        v("value_3", value_3);
        v("value_4", value_4);
        v("probability_1", probability_1);
        v("probability_2", probability_2);
        v("probability_3", probability_3);
        v("probability_4", probability_4);
    }
};
