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
        v += force * ((settings.radius - distance) / settings.radius);
        if (random && settings.noise != 0.0f) v += random->onUnitSphere() * settings.noise;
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
        if ((vertices[i] - undamaged[i]).sqrMagnitude() >= thresholdSqr) restored = false;
    }
    return restored;
}

}   // namespace ZAVVP
