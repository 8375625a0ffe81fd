// The pool behind RenderWorld::GetTemporary: released textures wait a few frames for a caller asking for the
// same size and format, then are freed.
#pragma once

#include <memory>
#include <vector>

#include "platform/rendering.h"

class RenderWorld::Temporaries {
public:
    std::shared_ptr<RenderTexture> Get(const RenderTextureDescriptor& descriptor);
    void Release(const std::shared_ptr<RenderTexture>& texture);
    // Ages the idle textures and frees those idle too long.
    void EndFrame();
    int count() const { return static_cast<int>(slots.size()); }

private:
    struct Slot {
        std::shared_ptr<RenderTexture> texture;
        bool inUse = true;
        int idleFrames = 0;
    };
    std::vector<Slot> slots;
    int made = 0;
};
