// What a vertex-colour painter offers the darkness volumes and spawners: alpha alone, or a whole colour.
#pragma once

#include "platform/color.h"

class IVertexPainter {
public:
    virtual ~IVertexPainter() = default;
    virtual void PaintAlphaValue(float alphaValue) = 0;
    virtual void RuntimePaint(Color _paintColor) = 0;
    virtual void EditorPaint(Color _color) = 0;
};
