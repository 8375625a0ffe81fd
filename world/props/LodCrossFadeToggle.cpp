/*
 * Records the group's fade mode once, then switches between that mode and None.
 */
#include "world/props/LodCrossFadeToggle.h"

#include "platform/game_object.h"

void LodCrossFadeToggle::Start()
{
    // A second run after switching off would record None as the authored mode.
    if (started) return;
    if (!lodGroup) lodGroup = GetComponent<LODGroup>();
    if (LODGroup* group = lodGroup.get()) initialLODCrossFade = group->fadeMode();
    started = true;
}

void LodCrossFadeToggle::ToggleLODCrossFade(bool toggle)
{
    Start();
    LODGroup* group = lodGroup.get();
    if (!group) return;
    group->SetFadeMode(toggle ? initialLODCrossFade : LODFadeMode::None);
}
