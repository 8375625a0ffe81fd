// Builds the level-of-detail group of a tall building from one parent object per level: level 0 fades, level 1
// is an empty step just below it, the coarser levels halve their height each, the last goes down to zero.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/component.h"
#include "platform/object.h"

class GameObject;
class LODGroup;

enum class LodCrossFadeType : std::int32_t { None = 0, Vertical_Buildings = 1, Horizontal = 2, C = 3, D = 4 };

class DynamicLODGroup : public Component {
public:
    static constexpr float kLevelZeroFadeWidth = 0.25f;

    Ref<LODGroup> lodGroup;
    LodCrossFadeType crossFadetype = LodCrossFadeType::None;
    float mult = 1.0f;
    int numLods = 0;
    std::vector<Ref<GameObject>> parentLod;

    void ApplyLOD_VerticalBuildings();

private:
    // The parent object a level takes its renderers from; -1 for the empty step.
    static int ParentIndex(int level);
    static float TransitionHeight(int level);
};
