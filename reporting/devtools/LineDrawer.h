// Draws one line in the game view: an object "LineObj" with a line renderer on a plain unlit material. A drawer
// used before it has a renderer makes one of width 0.2.
#pragma once

#include "platform/color.h"
#include "platform/math.h"
#include "platform/object.h"

class LineRenderer;

struct LineDrawer {
    Ref<LineRenderer> lineRenderer;
    float lineSize = 0.0f;

    LineDrawer() = default;
    explicit LineDrawer(float size);
    void init(float size);
    void DrawLineInGameView(Vector3 start, Vector3 end, Color color);
    void Destroy();
};
