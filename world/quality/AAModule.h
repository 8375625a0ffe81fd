// Anti-aliasing of a graphics profile: the sample count cameras that allow it draw with.
#pragma once

#include "world/quality/ProfileModule.h"

class AAModule : public ProfileModule {
public:
    enum class AAFilter { x2 = 2, x4 = 4, x8 = 8 };

    // The engine's sample count: the filter when enabled, else 1 (one sample is no anti-aliasing).
    void Apply() override;

    bool antialiasingEnabled = false;
    AAFilter aaFilter = AAFilter::x2;
};
