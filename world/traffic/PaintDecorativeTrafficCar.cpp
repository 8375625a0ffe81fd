/*
 * Picks a colour and writes it to every vertex of each listed part. The automatic, manual and
 * debug entries share Paint, which also sets the flag that stops automatic painting on later
 * activations.
 */
#include "world/traffic/PaintDecorativeTrafficCar.h"

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/mesh.h"
#include "platform/mesh_renderer.h"
#include "platform/random.h"

void PaintDecorativeTrafficCar::OnEnable()
{
    if (!alreadyPainted && AutoPaint) ApplyPaintToCarBody();
}

void PaintDecorativeTrafficCar::ApplyPaintToCarBody()
{
    if (TrafficColors.empty()) return;
    currentColor = TrafficColors[std::size_t(engine().random().Range(0, static_cast<int>(TrafficColors.size())))];
    Paint(currentColor, false);
}

void PaintDecorativeTrafficCar::PaintManualy(Color selectedColor, int colorID)
{
    if (colorID == currentColorID) return;
    currentColor = selectedColor;
    Paint(currentColor, false);
}

void PaintDecorativeTrafficCar::DebugPaintColor()
{
    if (TrafficColors.empty()) return;
    // The index is a public field, so an out-of-range value restarts at 0.
    if (colorindex < 0 || colorindex >= static_cast<int>(TrafficColors.size())) colorindex = 0;
    const Color colour = TrafficColors[std::size_t(colorindex)];
    // With three colours the index runs 0, 1, 2, 0.
    colorindex = (colorindex + 1) % static_cast<int>(TrafficColors.size());
    Paint(colour, true);
}

void PaintDecorativeTrafficCar::Paint(Color colour, bool shared)
{
    for (MeshRenderer* part : carPartsToPaint) {
        MeshFilter* filter = part ? part->gameObject().GetComponent<MeshFilter>() : nullptr;
        if (!filter) continue;
        // The debug path edits the shared mesh, the others this car's own.
        std::shared_ptr<Mesh> mesh = shared ? filter->sharedMesh() : filter->mesh();
        if (!mesh) continue;
        mesh->SetColors(std::vector<Color>(std::size_t(mesh->vertexCount()), colour));
        // Set only after a mesh was painted, so a car without any tries again when next enabled.
        alreadyPainted = true;
    }
}
