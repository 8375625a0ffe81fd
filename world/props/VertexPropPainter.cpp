/*
 * Keeps tint and darkness apart so that either can change without losing the other: the colour
 * paths take rgb from the palette or caller and alpha from last_alphaValue, while PaintAlphaValue
 * replaces only alpha. These paths finish in the virtual RuntimePaint, which lets a derived
 * painter change the vertex format.
 */
#include "world/props/VertexPropPainter.h"

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/mesh.h"
#include "platform/mesh_renderer.h"

void VertexPropPainter::OnEnable()
{
    if (!alreadyPainted && AutoPaint) ApplyColorToProp();
}

void VertexPropPainter::ApplyColorToProp()
{
    if (PropColors.empty()) return;
    const Color& picked = PropColors[static_cast<std::size_t>(engine().random().Range(0, static_cast<int>(PropColors.size())))];
    // The palette's own alpha is dropped: (0.2, 0.5, 0.1, 1) with last_alphaValue 0.4 is painted
    // as (0.2, 0.5, 0.1, 0.4).
    currentColor = Color(picked.r, picked.g, picked.b, last_alphaValue);
    RuntimePaint(currentColor);
}

void VertexPropPainter::PaintManualy(Color selectedColor, int colorID, bool onlyOnce)
{
    if (!onlyOnce || !alreadyPainted) PaintManualy(selectedColor, colorID);
}

void VertexPropPainter::PaintManualy(Color selectedColor, int colorID)
{
    // Only the ID is compared, so a new colour under the current ID is ignored.
    if (colorID == currentColorID) return;
    currentColor = Color(selectedColor.r, selectedColor.g, selectedColor.b, last_alphaValue);
    currentColorID = colorID;
    RuntimePaint(currentColor);
}

void VertexPropPainter::PaintAlphaValue(float alphaValue)
{
    if (alphaValue == last_alphaValue) return;
    last_alphaValue = alphaValue;
    currentColor.a = alphaValue;
    RuntimePaint(currentColor);
}

void VertexPropPainter::ForEachOwnMesh(const std::function<void(Mesh&)>& paint)
{
    for (const Ref<MeshRenderer>& renderer : meshesToPaint) {
        MeshFilter* filter = renderer ? renderer->GetComponent<MeshFilter>() : nullptr;
        std::shared_ptr<Mesh> own = filter ? filter->mesh() : nullptr;
        if (own) paint(*own);
    }
}

void VertexPropPainter::RuntimePaint(Color _paintColor)
{
    ForEachOwnMesh([&](Mesh& mesh) {
        mesh.SetColors(std::vector<Color>(static_cast<std::size_t>(mesh.vertexCount()), _paintColor));
        // Set only once a mesh has really been painted, so a prop with no mesh yet tries again at
        // the next OnEnable.
        alreadyPainted = true;
    });
}

void VertexPropPainter::DebugPaintColor()
{
    if (PropColors.empty()) return;
    EditorPaint(PropColors[static_cast<std::size_t>(colorindex)]);
    colorindex = (colorindex + 1) % static_cast<int>(PropColors.size());
}
