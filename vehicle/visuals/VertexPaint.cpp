/*
 * Start finds the mesh once and paints it; a later change of color shows only after another
 * RuntimePaint call.
 */
#include "vehicle/visuals/VertexPaint.h"

#include <vector>

#include "platform/game_object.h"
#include "platform/mesh_renderer.h"

void VertexPaint::Start()
{
    MeshFilter* filter = paintChild ? GetComponentInChildren<MeshFilter>(true) : GetComponent<MeshFilter>();
    mesh = filter ? filter->mesh() : nullptr;
    RuntimePaint(color);
}

void VertexPaint::RuntimePaint(Color paintColor)
{
    (void)paintColor;
    // Vertex colours can be written from code only on a readable mesh.
    if (!mesh || !mesh->isReadable()) return;
    mesh->SetColors(std::vector<Color>(static_cast<std::size_t>(mesh->vertexCount()), color));
}
