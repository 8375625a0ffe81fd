/*
 * Replaces the base class's colour choice and its vertex format. The inherited PaintAlphaValue
 * also arrives at this RuntimePaint through virtual dispatch, so darkness changes are written as
 * bytes too.
 */
#include "world/props/VertexPropPainter_Wind.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/mesh.h"
#include "platform/mesh_renderer.h"

std::uint8_t VertexPropPainter_Wind::ToByte(float channel)
{
    // Clamping comes before the cast because a float outside the byte range cannot be converted
    // safely: 1.2 becomes 255 and -0.3 becomes 0.
    return static_cast<std::uint8_t>(std::nearbyint(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

void VertexPropPainter_Wind::OnEnable()
{
    if (AutoPaint) ApplyColorToProp();
}

void VertexPropPainter_Wind::ApplyColorToProp()
{
    // An empty palette paints white here, where the base class leaves the mesh untouched.
    Color colour = Color::white();
    if (!PropColors.empty()) {
        colour = PropColors[static_cast<std::size_t>(engine().random().Range(0, static_cast<int>(PropColors.size())))];
    }
    currentColor = colour;
    RuntimePaint(colour);
}

void VertexPropPainter_Wind::PaintManualy(Color selectedColor, int colorID)
{
    // The ID is stored without being compared, so repeating a colour writes it again.
    currentColorID = colorID;
    currentColor = selectedColor;
    RuntimePaint(selectedColor);
}

void VertexPropPainter_Wind::RuntimePaint(Color _paintColor)
{
    const Color32 bytes(ToByte(_paintColor.r), ToByte(_paintColor.g), ToByte(_paintColor.b), ToByte(_paintColor.a));
    ForEachOwnMesh([&](Mesh& mesh) {
        const std::vector<Color32> colours(static_cast<std::size_t>(mesh.vertexCount()), bytes);
        mesh.SetColors32(colours);
    });
}
