// The levels of detail of one prop, switched by the triggered-LOD components: shown at once or with an alpha
// cross-fade. Level 0 is the most detailed. In opaque mode the last element is a transparent stand-in that
// fades in while nothing is shown yet; only when it is fully in does the level itself appear.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/component.h"
#include "platform/routine.h"
#include "world/props/LodElement.h"

namespace TriggerLod {

// The camera's level-of-detail detector spheres live on this layer.
inline constexpr int kLodDetectorLayer = 22;

// The number of detector spheres a prop is inside.
enum class LOD_State : std::int32_t { Cull = 0, LowDetail = 1, HighDetail_LOD1 = 2, HighDetail_LOD0 = 3 };

class LodSwitcher : public Component {
public:
    enum class LodMode : std::int32_t { Transparent = 0, Opaque = 1 };

    std::vector<LodElement> lodGroup;
    int currentLod = -1;
    bool fading = false;
    LodMode mode = LodMode::Transparent;
    std::function<void()> LastFadeFinished;
    std::vector<RoutineHandle> routines;

    void ShowLod(int index);
    void ShowLodInstant(int index);
    void ShowLodTransparent(int index);
    void ShowLodOpaque(int index);
    void UnShowAll();
    void UnShowAllInstant();
    void UnShowAllTransparent();
    void CrossFade(int index, LodElement::FadeMode fadeMode);
    void StopRoutine(int index);
    void StopAllRoutines();
    void ClearLastShowFinished() { LastFadeFinished = nullptr; }

private:
    Routine AnimateFadeRoutine(int index, LodElement::FadeMode fadeMode);
    void HideAllBut(int index);
    void FinishOpaqueFadeIn();
    int Clamp(int index, int last) const;
};

}  // namespace TriggerLod
