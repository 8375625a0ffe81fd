// The pure calculations of body damage, on plain vertex lists so they are tested and timed alone: one dent
// around a point, and one bounce-back step towards the undamaged shape.
#pragma once

#include <vector>

#include "platform/math.h"
#include "platform/random.h"

namespace ZAVVP {

struct DentSettings {
    float radius = 1.0f;      // m
    float maxDeform = 0.5f;   // m from the undamaged position
    float noise = 0.0f;       // m of random jitter per dented vertex; collision meshes only
};

class MeshDent {
public:
    // Every vertex within radius of point moves by force, scaled down linearly to nothing at the radius; no
    // vertex ends farther than maxDeform from its undamaged position. All values in the mesh's local space.
    static void Dent(std::vector<Vector3>& vertices, const std::vector<Vector3>& undamaged, const Vector3& point,
                     const Vector3& force, const DentSettings& settings, RandomGenerator* random = nullptr);
    // Moves every vertex at most maxStep towards its undamaged position; true when every vertex is then closer
    // than threshold to it.
    static bool BounceBack(std::vector<Vector3>& vertices, const std::vector<Vector3>& undamaged, float maxStep,
                           float threshold);
    // Per vertex, the normalised sum of the (area-weighted) normals of the triangles that use it.
    static std::vector<Vector3> FaceNormals(const std::vector<Vector3>& vertices,
                                            const std::vector<std::vector<int>>& triangleLists);
    // The shading normals of a dented shape: each undamaged normal turned by how far the dent turned the faces
    // round its vertex, so an undented vertex keeps exactly the normal it was made with.
    static std::vector<Vector3> DentedNormals(const std::vector<Vector3>& undamagedNormals,
                                              const std::vector<Vector3>& undamagedFaceNormals,
                                              const std::vector<Vector3>& dentedFaceNormals);
};

}   // namespace ZAVVP
