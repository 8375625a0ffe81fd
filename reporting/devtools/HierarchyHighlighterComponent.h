// An editor-side marker that tints its object in the hierarchy; no run-time behaviour.
#pragma once

#include "platform/color.h"
#include "platform/component.h"

class HierarchyHighlighterComponent : public Component {
public:
    bool highlight = false;
    Color color;
};
