// Shader detail of a graphics profile: the global maximum shader level of detail.
#pragma once

#include "world/quality/ProfileModule.h"

class ShaderModule : public ProfileModule {
public:
    void Apply() override;

    int shaderLOD = 0;
};
