// platform/lod.h: level-of-detail groups. Each level lists renderers and the screen-relative height down to
// which it is shown. The level a camera draws is the first whose transition height is at most the group's
// relative height, else the last level:
//   relative height = (size / 2) / (distance / lodBias * tan(fov / 2))   (perspective)
//   relative height = (size / 2) / orthographicSize                       (orthographic)
// with size the group's local size times its largest scale, and distance from the camera to the group's
// reference point. The renderers of the other levels are not drawn by that camera.
#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/object.h"

class Camera;
class Renderer;

enum class LODFadeMode { None, CrossFade, SpeedTree };

struct LOD {
    float screenRelativeTransitionHeight = 0.0f;   // 0..1, decreasing from level to level
    float fadeTransitionWidth = 0.0f;
    std::vector<Ref<Renderer>> renderers;
};

class LODGroup final : public Component {
public:
    void SetLODs(std::vector<LOD> levels);
    const std::vector<LOD>& GetLODs() const { return levels; }
    int lodCount() const { return static_cast<int>(levels.size()); }
    // Size and reference point from the renderers' bounds.
    void RecalculateBounds();
    float size() const { return localSize; }
    void SetSize(float metres) { localSize = metres; }
    Vector3 localReferencePoint() const { return referencePoint; }
    void SetLocalReferencePoint(const Vector3& point) { referencePoint = point; }
    // -1 chooses by distance; a level past the last shows the last.
    void ForceLOD(int index) { forced = index; }
    int forcedLOD() const { return forced; }
    LODFadeMode fadeMode() const { return fade; }
    void SetFadeMode(LODFadeMode mode) { fade = mode; }
    bool animateCrossFading() const { return animateFade; }
    void SetAnimateCrossFading(bool value) { animateFade = value; }

    float RelativeHeight(const Camera& camera, float lodBias) const;
    // The level this camera shows; -1 for a group without levels.
    int ActiveLevel(const Camera& camera, float lodBias) const;
    // The level for a relative height, by the rule above.
    static int SelectLevel(const std::vector<LOD>& levels, float relativeHeight);
    // How far the shown level is in, 0..1, for a cross-fading group: below 1 across the last fade width of its
    // band, where the next level shows too, by 1 minus this.
    float ShownFade(const Camera& camera, float lodBias) const;
    static float FadeAt(const std::vector<LOD>& levels, int level, float relativeHeight);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<LOD> levels;
    float localSize = 1.0f;
    Vector3 referencePoint;
    int forced = -1;
    LODFadeMode fade = LODFadeMode::None;
    bool animateFade = false;
};
