// A highlight shape (a glow, an outline) that can be laid over a mission target: it becomes the target's child at
// its origin, and the target's own renderers are moved one render-queue step after the highlight, so the target
// draws over it.
#pragma once

#include "platform/component.h"

class Transform;

namespace ZUNO::FTUE {

class HighlighRenderer : public Component {
public:
    void SetObjectToHighlight(Transform& objective);
};

}  // namespace ZUNO::FTUE
