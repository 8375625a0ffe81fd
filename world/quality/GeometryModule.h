// Level of detail of a graphics profile: the engine's bias on every level-of-detail group's distances.
#pragma once

#include "world/quality/ProfileModule.h"

class GeometryModule : public ProfileModule {
public:
    void Apply() override;

    float lodBias = 1.0f;
};
