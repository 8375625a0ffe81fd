// What one render pass gathers across its cameras.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/rendering.h"

struct RenderWorld::Frame {
    std::vector<LightItem> lights;
    // The pass whose drawn renderers are marked seen (Renderer::seenInPass); 0 marks none.
    std::uint64_t visibilityPass = 0;
    // The cameras that drew nothing and looked only at the watched renderers.
    std::vector<CullView> leftOut;
};
