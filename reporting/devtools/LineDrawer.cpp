/*
 * Manages one line object built on demand: init creates it, each draw rewrites its colour, width
 * and two end points, and Destroy removes it.
 */
#include "reporting/devtools/LineDrawer.h"

#include <memory>

#include "frame/GameHost.h"
#include "platform/engine.h"
#include "platform/line_renderer.h"
#include "platform/material.h"
#include "platform/shader.h"

LineDrawer::LineDrawer(float size)
{
    init(size);
}

void LineDrawer::init(float size)
{
    // Stored even when a renderer exists, so a later init(0.5) only changes the width used by the
    // next draw.
    lineSize = size;
    if (lineRenderer) return;
    GameObject& line = GameHost::engine().CreateGameObject("LineObj");
    LineRenderer& renderer = line.AddComponent<LineRenderer>();
    renderer.SetSharedMaterial(std::make_shared<Material>(ShaderLibrary().Find("Unlit/Color")));
    lineRenderer = renderer;
}

void LineDrawer::DrawLineInGameView(Vector3 start, Vector3 end, Color color)
{
    // Covers a default-built drawer and also one drawn after Destroy, which comes back at 0.2
    // whatever its earlier size.
    if (!lineRenderer) init(0.2f);
    LineRenderer& renderer = *lineRenderer;
    renderer.SetColors(color, color);
    renderer.SetWidths(lineSize, lineSize);
    renderer.SetPositionCount(2);
    renderer.SetPosition(0, start);
    renderer.SetPosition(1, end);
}

void LineDrawer::Destroy()
{
    if (lineRenderer) GameHost::engine().Destroy(lineRenderer->gameObject());
    lineRenderer = nullptr;
}
