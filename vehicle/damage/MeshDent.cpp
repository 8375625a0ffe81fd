/*
 * Works on vertex lists in place for denting and bouncing back, and returns new lists for normals.
 * Shading takes two passes of FaceNormals, one over the undamaged vertices and one over the dented
 * ones with the same triangles, whose results DentedNormals compares vertex by vertex. No state is
 * kept between calls, so the caller holds the undamaged shape that limits and ends the
 * deformation.
 */
#include "vehicle/damage/MeshDent.h"

#include <algorithm>

namespace ZAVVP {

void MeshDent::Dent(std::vector<Vector3>& vertices, const std::vector<Vector3>& undamaged, const Vector3& point,
                    const Vector3& force, const DentSettings& settings, RandomGenerator* random)
{
    const std::size_t count = std::min(vertices.size(), undamaged.size());
    const float radiusSqr = settings.radius * settings.radius;
    for (std::size_t i = 0; i < count; ++i) {
        Vector3& v = vertices[i];
        const float distanceSqr = (v - point).sqrMagnitude();
        if (distanceSqr > radiusSqr) continue;
        const float distance = Mathf::Sqrt(distanceSqr);
        // The radius must be above zero because the falloff divides by it. With radius 1 and
        // distance 0.25 the vertex moves by 0.75 of the force.
        v += force * ((settings.radius - distance) / settings.radius);
        if (random && settings.noise != 0.0f) v += random->onUnitSphere() * settings.noise;
        // Measured from the undamaged position and after the jitter, so repeated dents add up only
        // as far as maxDeform.
        const Vector3 offset = v - undamaged[i];
        if (offset.sqrMagnitude() > settings.maxDeform * settings.maxDeform) {
            v = undamaged[i] + offset.normalized() * settings.maxDeform;
        }
    }
}

bool MeshDent::BounceBack(std::vector<Vector3>& vertices, const std::vector<Vector3>& undamaged, float maxStep,
                          float threshold)
{
    const std::size_t count = std::min(vertices.size(), undamaged.size());
    const float thresholdSqr = threshold * threshold;
    bool restored = true;
    for (std::size_t i = 0; i < count; ++i) {
        vertices[i] = Vector3::MoveTowards(vertices[i], undamaged[i], maxStep);
        // The threshold must be above zero: at 0 even a fully restored vertex fails this test.
        // With an offset of 0.5, maxStep 0.2 and threshold 0.05, the third call returns true.
        if ((vertices[i] - undamaged[i]).sqrMagnitude() >= thresholdSqr) restored = false;
    }
    return restored;
}

std::vector<Vector3> MeshDent::FaceNormals(const std::vector<Vector3>& vertices,
                                           const std::vector<std::vector<int>>& triangleLists)
{
    std::vector<Vector3> sums(vertices.size());
    const std::size_t count = vertices.size();
    for (const std::vector<int>& triangles : triangleLists) {
        for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
            const auto a = static_cast<std::size_t>(triangles[i]);
            const auto b = static_cast<std::size_t>(triangles[i + 1]);
            const auto c = static_cast<std::size_t>(triangles[i + 2]);
            // A negative index turns into a huge unsigned value in the cast, so this test skips it
            // too.
            if (a >= count || b >= count || c >= count) continue;
            // Left unnormalised: its length is twice the triangle's area, which gives larger faces
            // more weight in the sums.
            const Vector3 face = Vector3::Cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
            sums[a] += face;
            sums[b] += face;
            sums[c] += face;
        }
    }
    for (Vector3& n : sums) n = n.normalized();
    return sums;
}

std::vector<Vector3> MeshDent::DentedNormals(const std::vector<Vector3>& undamagedNormals,
                                             const std::vector<Vector3>& undamagedFaceNormals,
                                             const std::vector<Vector3>& dentedFaceNormals)
{
    std::vector<Vector3> normals = undamagedNormals;
    const std::size_t count = std::min({normals.size(), undamagedFaceNormals.size(), dentedFaceNormals.size()});
    for (std::size_t i = 0; i < count; ++i) {
        // Exact comparison works because untouched triangles give identical sums in both passes.
        if (dentedFaceNormals[i] == undamagedFaceNormals[i]) continue;
        const Quaternion turn = Quaternion::FromToRotation(undamagedFaceNormals[i], dentedFaceNormals[i]);
        normals[i] = (turn * normals[i]).normalized();
    }
    return normals;
}

}   // namespace ZAVVP
