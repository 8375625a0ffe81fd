/*
 * Gives the far model and each arriving prop the same selectedColor and colorID, through the paint
 * hooks that the base spawner calls. With AutoPaint off, alreadyPainted set or an empty palette,
 * the current colour is kept.
 */
#include "world/props/PropSpawnerVertexPropPainter.h"

#include "platform/engine.h"
#include "platform/game_object.h"
#include "world/props/PropElement.h"
#include "world/props/VertexPropPainter.h"

void PropSpawnerVertexPropPainter::OnEnable()
{
    if (!alreadyPainted && AutoPaint && !PropColors.empty()) {
        colorID = engine().random().Range(0, static_cast<int>(PropColors.size()));
        selectedColor = PropColors[static_cast<std::size_t>(colorID)];
    }
    // The base shows the far model and so calls PaintLOD3, which needs the colour chosen above.
    PropSpawner::OnEnable();
}

void PropSpawnerVertexPropPainter::PaintLOD0()
{
    PropElement* element = propObject.get();
    // Looked up for each prop, since the pool can hand over another instance every time; the far
    // model's painter is kept once found.
    paintParkedCar_LOD0 = element ? element->GetComponentInChildren<VertexPropPainter>(true) : nullptr;
    if (paintParkedCar_LOD0) paintParkedCar_LOD0->PaintManualy(selectedColor, colorID);
}

void PropSpawnerVertexPropPainter::PaintLOD3()
{
    if (!paintParkedCar_LOD3 && prefabReference_LOD3) {
        paintParkedCar_LOD3 = prefabReference_LOD3->GetComponentInChildren<VertexPropPainter>(true);
    }
    if (paintParkedCar_LOD3) paintParkedCar_LOD3->PaintManualy(selectedColor, colorID);
}
