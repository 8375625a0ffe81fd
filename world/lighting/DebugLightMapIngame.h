// A developer view of the lightmaps alone: the scene's camera draws with a lightmap-only replacement shader and
// the level-of-detail bias goes up to 10, so nothing drops to a lower detail level while looking.
#pragma once

#include <memory>

#include "platform/component.h"

class Shader;

class DebugLightMapIngame : public Component {
public:
    static constexpr float kLodBias = 10.0f;

    bool force = true;
    std::shared_ptr<Shader> onlyLightmapShader;

protected:
    void Start() override;
};
