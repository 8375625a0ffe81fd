/*
 * Fills a level-of-detail group in one pass, pairing each level with a screen height and the
 * renderers found under one parent object. Because level 1 is empty, parents and levels are out of
 * step by one from level 2 on. With numLods at 3 the result is four levels with heights 0.5,
 * 0.49999, 0.25 and 0, taking parents 0, none, 1 and 2.
 */
#include "world/props/DynamicLODGroup.h"

#include <algorithm>
#include <sstream>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/lod.h"
#include "platform/log.h"
#include "platform/renderer.h"

int DynamicLODGroup::ParentIndex(int level)
{
    if (level == 0) return 0;
    if (level == 1) return -1;
    return level - 1;
}

float DynamicLODGroup::TransitionHeight(int level)
{
    switch (level) {
    case 0: return 0.5f;
    // Kept just under level 0's height, so the empty step covers a sliver of screen size and the
    // heights still decrease from level to level.
    case 1: return 0.49999f;
    case 2: return 0.25f;
    case 3: return 0.125f;
    default: return std::clamp(1.0f / static_cast<float>(level + 1), 0.0f, 1.0f);
    }
}

// A level whose parent entry is missing gets no renderers instead of reading past the list.
void DynamicLODGroup::ApplyLOD_VerticalBuildings()
{
    LODGroup* group = lodGroup.get();
    if (!group || numLods < 0) return;
    std::vector<LOD> levels;
    // The bound is inclusive, so numLods is the index of the last level and not the count; zero
    // still builds one level, with height 0.
    for (int k = 0; k <= numLods; ++k) {
        // The last level ignores the table and reaches down to zero, so the building is not culled
        // at a distance.
        const float h = k == numLods ? 0.0f : TransitionHeight(k);
        LOD level;
        level.screenRelativeTransitionHeight = std::clamp(h, 0.0f, 1.0f) * mult;
        level.fadeTransitionWidth = k == 0 ? kLevelZeroFadeWidth : 0.0f;
        const int parent = ParentIndex(k);
        if (parent >= 0 && static_cast<std::size_t>(parent) < parentLod.size() && parentLod[static_cast<std::size_t>(parent)]) {
            for (Renderer* renderer : parentLod[static_cast<std::size_t>(parent)]->GetComponentsInChildren<Renderer>(true)) {
                level.renderers.emplace_back(renderer);
            }
        }
        std::ostringstream line;
        // Logs the height before mult is applied, which can differ from the one stored in the
        // level.
        line << "LOD " << k << " % " << h;
        engine().log().Info(line.str());
        levels.push_back(std::move(level));
    }
    group->SetLODs(std::move(levels));
    // Bounds come from the renderers, so this has to follow SetLODs.
    group->RecalculateBounds();
}
