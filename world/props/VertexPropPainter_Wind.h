// The painter for meshes whose shader reads 8-bit vertex colours: repaints on every activation and keeps the
// palette colour's own alpha.
#pragma once

#include <cstdint>

#include "world/props/VertexPropPainter.h"

class GameObject;

class VertexPropPainter_Wind : public VertexPropPainter {
public:
    Ref<GameObject> basePoint;

    // A channel in 8 bits: clamped to 0..1, × 255, rounded to nearest with halves to even (0.5 → 128).
    static std::uint8_t ToByte(float channel);

    void ApplyColorToProp() override;
    void PaintManualy(Color selectedColor, int colorID) override;
    using VertexPropPainter::PaintManualy;
    void RuntimePaint(Color _paintColor) override;
    void EditorPaint(Color _color) override { (void)_color; }

protected:
    void OnEnable() override;
};
