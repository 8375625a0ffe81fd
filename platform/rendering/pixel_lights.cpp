/*
 * Chooses the lights for one draw and the sun's shadow map from plain data, keeping nothing
 * between calls. Lights are named by their index in the view's list, so results are valid only for
 * that same list in the same order. Both searches stop at kMaxViewLights, so no index points past
 * what the device receives.
 */
#include "platform/rendering/pixel_lights.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/layers.h"
#include "platform/light.h"
#include "platform/render_settings.h"

namespace rendering {

namespace {

// A light of range 10 reaches a sphere of radius 2 whose centre is up to 12 away. Spot lights are
// tested by range alone, so one can take a slot even if its cone points elsewhere.
bool Reaches(const LightItem& light, const Vector3& centre, float radius)
{
    if (light.type == LightType::Directional) return true;
    return Vector3::Distance(light.position, centre) <= light.range + radius;
}

int StrongestDirectional(std::span<const LightItem> lights, int layer)
{
    int best = -1;
    const int count = std::min<int>(static_cast<int>(lights.size()), kMaxViewLights);
    for (int i = 0; i < count; ++i) {
        const LightItem& light = lights[static_cast<std::size_t>(i)];
        if (light.type != LightType::Directional || !MaskHasLayer(light.cullingMask, layer)) continue;
        // Strictly greater, so of equally bright lights the first in the list wins and the choice
        // does not flicker.
        if (best < 0 || light.intensity > lights[static_cast<std::size_t>(best)].intensity) best = i;
    }
    return best;
}

}  // namespace

std::array<int, kMaxPixelLights> PickPixelLights(std::span<const LightItem> lights, int layer, const Vector3& centre,
                                                 float radius, int pixelLightCount)
{
    std::array<int, kMaxPixelLights> picked;
    picked.fill(-1);
    const int sun = StrongestDirectional(lights, layer);
    // A sun keeps one slot even when pixelLightCount is 0 or less; the upper bound is the size of
    // the array.
    const int slots = std::clamp(pixelLightCount, sun >= 0 ? 1 : 0, kMaxPixelLights);
    struct Candidate {
        int index;
        bool directional;
        float distance;
    };
    std::vector<Candidate> candidates;
    const int count = std::min<int>(static_cast<int>(lights.size()), kMaxViewLights);
    for (int i = 0; i < count; ++i) {
        const LightItem& light = lights[static_cast<std::size_t>(i)];
        if (i == sun || !MaskHasLayer(light.cullingMask, layer) || !Reaches(light, centre, radius)) continue;
        const bool directional = light.type == LightType::Directional;
        candidates.push_back({i, directional, directional ? 0.0f : Vector3::Distance(light.position, centre)});
    }
    // Directional lights all carry distance 0, so they stay in list order, not by intensity; the
    // stable sort is what guarantees that order.
    std::stable_sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
        if (a.directional != b.directional) return a.directional;
        return a.distance < b.distance;
    });
    int used = 0;
    if (sun >= 0) picked[used++] = sun;
    for (const Candidate& candidate : candidates) {
        if (used >= slots) break;
        picked[static_cast<std::size_t>(used++)] = candidate.index;
    }
    return picked;
}

// Culling masks play no part here, unlike in StrongestDirectional, so for some layers the shadow
// light may differ from the light in the first slot.
int ShadowLightIndex(std::span<const LightItem> lights, const QualitySettings& quality)
{
    if (quality.shadows == ShadowQuality::Disable || quality.shadowDistance <= 0.0f) return -1;
    int best = -1;
    const int count = std::min<int>(static_cast<int>(lights.size()), kMaxViewLights);
    for (int i = 0; i < count; ++i) {
        const LightItem& light = lights[static_cast<std::size_t>(i)];
        if (light.type != LightType::Directional || light.shadows == LightShadows::None) continue;
        if (best < 0 || light.intensity > lights[static_cast<std::size_t>(best)].intensity) best = i;
    }
    return best;
}

int ShadowMapSize(const LightItem& light, const QualitySettings& quality)
{
    switch (light.shadowResolution) {
    case LightShadowResolution::Low: return 512;
    case LightShadowResolution::Medium: return 1024;
    case LightShadowResolution::High: return 2048;
    case LightShadowResolution::VeryHigh: return 4096;
    case LightShadowResolution::FromQualitySettings: break;
    }
    switch (quality.shadowResolution) {
    case ShadowResolution::Low: return 512;
    case ShadowResolution::Medium: return 1024;
    case ShadowResolution::High: return 2048;
    case ShadowResolution::VeryHigh: return 4096;
    }
    return 1024;
}

Matrix4x4 ShadowViewProjection(const Vector3& lightDirection, const Vector3& cameraPosition,
                               const Vector3& cameraForward, float shadowDistance)
{
    // For a distance of 100 the centre lies 50 ahead of the camera, the box is 100 wide and high,
    // the eye sits 250 back along the light and the far plane is at 500.
    const float half = shadowDistance * 0.5f;
    const Vector3 centre = cameraPosition + cameraForward.normalized() * half;
    const Vector3 direction = lightDirection.normalized();
    // A nearly vertical light would be parallel to the usual up vector and leave LookAt without a
    // sideways direction, so z serves as up.
    const Vector3 up = std::abs(direction.y) > 0.99f ? Vector3{0.0f, 0.0f, 1.0f} : Vector3{0.0f, 1.0f, 0.0f};
    const float depth = half + 200.0f;   // casters up to 200 m beyond the covered square still throw shadows
    const Matrix4x4 pose = Matrix4x4::LookAt(centre - direction * depth, centre, up);
    // The pose looks along positive z, while the projection expects a view looking along negative
    // z, hence the flip.
    const Matrix4x4 view = Matrix4x4::Scale({1.0f, 1.0f, -1.0f}) * pose.inverse();
    return Matrix4x4::Ortho(-half, half, -half, half, 0.0f, 2.0f * depth) * view;
}

}  // namespace rendering
