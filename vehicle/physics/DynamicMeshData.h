// A mesh rebuilt at run time, kept as data: per-vertex positions, normals, tangents, colours and texture
// coordinates, triangles and bounds, and whether it is shown. Tire marks write into it; the render model's
// dynamic mesh takes its place once it lands (each Upload is where the mesh would go to the device).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/math.h"

struct DynamicMeshData {
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector4> tangents;
    std::vector<Vector4> colors;   // r, g, b, a in 0..1
    std::vector<Vector2> uv;
    std::vector<int> triangles;
    Bounds bounds;
    bool visible = false;
    bool castShadows = false;
    bool receiveShadows = false;
    std::uint64_t uploads = 0;

    void RecalculateBounds();
    void Upload() { ++uploads; }
};
