/*
 * Counts detector spheres as they enter and leave, and turns the changes into level requests on
 * the switcher: the first enter asks for level 2, the second for level 1, the third for level 0,
 * and exits step back until the last one hides everything. The count changes before the switcher
 * is checked, so it follows the spheres even without one. Colliders on other layers are ignored.
 */
#include "world/props/LodSwitcherSimpleTrigger.h"

#include "platform/game_object.h"
#include "platform/physics_collider.h"
#include "world/quality/PerformanceManager.h"

namespace TriggerLod {

int CurrentProfileIndex()
{
    const PerformanceManager* performance = PerformanceManager::instance();
    return performance ? performance->actualProfileIndex : -1;
}

void LodSwitcherSimpleTrigger::OnTriggerEnter(Collider& other)
{
    if (other.gameObject().layer() != kLodDetectorLayer) return;
    const LOD_State old = lodState;
    lodState = static_cast<LOD_State>(static_cast<int>(lodState) + 1);
    LodSwitcher* switcher = high_lodGroup.get();
    if (!switcher) return;
    if (old == LOD_State::Cull) switcher->ShowLod(2);
    if (old == LOD_State::LowDetail) switcher->ShowLod(1);
    // Level 0 needs profile 2 or higher; below that, or at -1 without a manager, the third sphere
    // leaves level 1 showing.
    if (old == LOD_State::HighDetail_LOD1 && CurrentProfileIndex() >= 2) switcher->ShowLod(0);
}

void LodSwitcherSimpleTrigger::OnTriggerExit(Collider& other)
{
    if (other.gameObject().layer() != kLodDetectorLayer) return;
    const LOD_State old = lodState;
    lodState = static_cast<LOD_State>(static_cast<int>(lodState) - 1);
    LodSwitcher* switcher = high_lodGroup.get();
    if (!switcher) return;
    const bool fades = CurrentProfileIndex() >= 2;
    if (old == LOD_State::HighDetail_LOD1) fades ? switcher->ShowLod(2) : switcher->ShowLodInstant(2);
    if (old == LOD_State::HighDetail_LOD0) fades ? switcher->ShowLod(1) : switcher->ShowLodInstant(1);
    if (old == LOD_State::LowDetail) switcher->UnShowAllInstant();
}

void LodSwitcherSimpleTrigger::OnDisable()
{
    if (LodSwitcher* switcher = high_lodGroup.get()) switcher->UnShowAllInstant();
    lodState = LOD_State::Cull;
}

}  // namespace TriggerLod
