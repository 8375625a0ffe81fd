// The walk of one UI pass over a subtree: safe-area roots, fitters and layout groups of each object, then its
// rectangle's position, then its children.
#pragma once

class CanvasLayoutRecord;
class GameObject;
class Screen;

namespace ui {
// screen is null when only layout is wanted (safe-area roots then keep their anchors). A record, when given,
// keeps the settings of every layout component the walk meets.
void LayoutSubtree(GameObject& object, const Screen* screen, CanvasLayoutRecord* record = nullptr);
}  // namespace ui
