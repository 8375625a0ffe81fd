/*
 * Fits the bounds around the vertices, growing from the first one so that the origin is not drawn
 * in; an empty mesh gets default bounds.
 */
#include "vehicle/physics/DynamicMeshData.h"

void DynamicMeshData::RecalculateBounds()
{
    if (vertices.empty()) {
        bounds = Bounds();
        return;
    }
    Vector3 low = vertices.front();
    Vector3 high = vertices.front();
    for (const Vector3& v : vertices) {
        low = Vector3::Min(low, v);
        high = Vector3::Max(high, v);
    }
    bounds.SetMinMax(low, high);
}
