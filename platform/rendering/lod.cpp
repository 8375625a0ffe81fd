/*
 * Chooses which detail level of an object a camera sees, and how far that level has faded in, from
 * the object's height relative to the view. RecalculateBounds stores a size and centre in the
 * object's own space, and RelativeHeight combines them with the current transform and camera.
 * ActiveLevel and ShownFade both build on that height, unless a forced level overrides it.
 */
#include "platform/lod.h"

#include <algorithm>

#include "platform/rendering.h"

namespace {

float LargestScale(const Transform& transform)
{
    const Vector3 scale = transform.lossyScale();
    // Absolute values let a mirrored object count by its magnitude: a scale of (-3, 1, 2) gives 3.
    return std::max({Mathf::Abs(scale.x), Mathf::Abs(scale.y), Mathf::Abs(scale.z)});
}

}  // namespace

void LODGroup::SetLODs(std::vector<LOD> newLevels)
{
    levels = std::move(newLevels);
}

void LODGroup::RecalculateBounds()
{
    bool any = false;
    Bounds box;
    for (const LOD& level : levels) {
        for (const Ref<Renderer>& renderer : level.renderers) {
            if (!renderer) continue;
            // The first renderer's box replaces the default one, which would otherwise be merged
            // into the result. With no renderers the earlier size and centre are kept.
            if (!any) {
                box = renderer->bounds();
                any = true;
            } else {
                box.Encapsulate(renderer->bounds());
            }
        }
    }
    if (!any) return;
    const float scale = LargestScale(transform());
    const Vector3 size = box.size();
    // Dividing by the scale lets RelativeHeight apply the current one later: a size of 6 at scale
    // 2 is stored as 3.
    localSize = std::max({size.x, size.y, size.z}) / (scale > 0.0f ? scale : 1.0f);
    referencePoint = transform().InverseTransformPoint(box.center);
}

float LODGroup::RelativeHeight(const Camera& camera, float lodBias) const
{
    const float halfSize = localSize * LargestScale(transform()) * 0.5f;
    if (camera.orthographic()) return camera.orthographicSize() > 0.0f ? halfSize / camera.orthographicSize() : 1.0f;
    const Vector3 reference = transform().TransformPoint(referencePoint);
    const float distance = Vector3::Distance(reference, camera.transform().position());
    // The bias divides the distance, so a larger one keeps detailed levels longer. With a 90
    // degree view, half size 1 and distance 10 the result is 0.1, or 0.2 at bias 2. At zero
    // distance it is infinite.
    const float bias = lodBias > 0.0f ? lodBias : 1.0f;
    const float spread = distance / bias * Mathf::Tan(camera.fieldOfView() * 0.5f * Mathf::Deg2Rad);
    return spread > 0.0f ? halfSize / spread : Mathf::Infinity;
}

int LODGroup::SelectLevel(const std::vector<LOD>& levels, float relativeHeight)
{
    if (levels.empty()) return -1;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        // Levels must be ordered from the highest threshold down, as the first match wins. With
        // 0.6, 0.3 and 0.1, a height of 0.4 gives level 1, and 0.05 falls through to level 2.
        if (levels[i].screenRelativeTransitionHeight <= relativeHeight) return static_cast<int>(i);
    }
    return static_cast<int>(levels.size()) - 1;
}

int LODGroup::ActiveLevel(const Camera& camera, float lodBias) const
{
    if (levels.empty()) return -1;
    // A forced level past the end becomes the last one.
    if (forced >= 0) return std::min(forced, lodCount() - 1);
    return SelectLevel(levels, RelativeHeight(camera, lodBias));
}

float LODGroup::ShownFade(const Camera& camera, float lodBias) const
{
    if (fade != LODFadeMode::CrossFade || forced >= 0) return 1.0f;
    const float height = RelativeHeight(camera, lodBias);
    return FadeAt(levels, SelectLevel(levels, height), height);
}

float LODGroup::FadeAt(const std::vector<LOD>& levels, int level, float relativeHeight)
{
    if (level < 0 || level + 1 >= static_cast<int>(levels.size())) return 1.0f;
    const auto index = static_cast<std::size_t>(level);
    const float bottom = levels[index].screenRelativeTransitionHeight;
    const float top = index == 0 ? 1.0f : levels[index - 1].screenRelativeTransitionHeight;
    // The fade band sits at the bottom of the level's range. For a range of 0.3 to 0.6 and a fade
    // width of 0.5 the band is 0.15, so a height of 0.375 gives 0.5. The last level does not fade.
    const float band = std::clamp(levels[index].fadeTransitionWidth, 0.0f, 1.0f) * (top - bottom);
    if (band <= 0.0f) return 1.0f;
    return std::clamp((relativeHeight - bottom) / band, 0.0f, 1.0f);
}

void LODGroup::OnEnable()
{
    if (RenderWorld* world = RenderWorld::Of(engine())) world->Add(*this);
}

void LODGroup::OnDisable()
{
    if (RenderWorld* world = RenderWorld::Of(engine())) world->Remove(*this);
}
