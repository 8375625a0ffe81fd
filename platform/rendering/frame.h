// What one render pass gathers across its cameras.
#pragma once

#include <unordered_set>
#include <vector>

#include "platform/rendering.h"

struct RenderWorld::Frame {
    std::vector<LightItem> lights;
    std::unordered_set<int> seen;   // instance ids of renderers some camera drew
};
