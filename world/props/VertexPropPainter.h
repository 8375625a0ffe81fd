// Gives props that share one material their own tint: one colour written into every vertex of their meshes
// (rgb the tint, alpha a darkness value the darkness volumes change). A random palette colour on activation,
// or the colour a spawner chooses.
#pragma once

#include <functional>
#include <vector>

#include "platform/color.h"
#include "platform/component.h"
#include "platform/object.h"
#include "world/props/IVertexPainter.h"

class Mesh;
class MeshRenderer;

class VertexPropPainter : public Component, public IVertexPainter {
public:
    std::vector<Color> PropColors;
    std::vector<Ref<MeshRenderer>> meshesToPaint;
    bool AutoPaint = true;
    Color currentColor = Color::white();
    int currentColorID = -1;
    bool alreadyPainted = false;
    float last_alphaValue = 1.0f;
    int colorindex = 0;

    virtual void ApplyColorToProp();
    virtual void PaintManualy(Color selectedColor, int colorID, bool onlyOnce);
    virtual void PaintManualy(Color selectedColor, int colorID);
    void PaintAlphaValue(float alphaValue) override;
    void RuntimePaint(Color _paintColor) override;
    void EditorPaint(Color _color) override { (void)_color; }
    void DebugPaintColor();
    void DebugResetColor() { EditorPaint(Color::white()); }

protected:
    void OnEnable() override;
    // Each renderer's own copy of its mesh, one per entry (null for empty entries and meshless renderers).
    void ForEachOwnMesh(const std::function<void(Mesh&)>& paint);
};
