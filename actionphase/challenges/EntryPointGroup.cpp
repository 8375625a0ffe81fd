/*
 * Switches the group and its direct children on or off by the driver's game state, then lets the
 * time of day override the children. Both events are subscribed while the component is enabled,
 * and each change of game state applies the day rule again.
 */
#include "actionphase/challenges/EntryPointGroup.h"

#include "actionphase/driving/ActionPhaseLogic.h"
#include "frame/GameHost.h"
#include "frame/ManagerScenes.h"
#include "platform/game_object.h"
#include "platform/prefs.h"

namespace {
constexpr const char* kNightMissionKey = "MISSION_09";

void SetChildrenActive(Transform& parent, bool active)
{
    for (int i = 0; i < parent.childCount(); ++i) parent.GetChild(i)->gameObject().SetActive(active);
}
}  // namespace

void EntryPointGroup::OnEnable()
{
    // Gives the driver a handle on the group that does not depend on the subscriptions below,
    // which OnDisable drops.
    if (ActionPhaseLogic* driver = ActionPhaseLogic::instance()) driver->challengeEntryPointGroup = gameObject();
    DayNightManagerHD::StateChanged.Add(this, &EntryPointGroup::OnDayStateChanged);
    ActionPhaseLogic::NewGameState.Add(this, &EntryPointGroup::OnNewGameState);
}

void EntryPointGroup::OnDisable()
{
    DayNightManagerHD::StateChanged.Remove(this, &EntryPointGroup::OnDayStateChanged);
    ActionPhaseLogic::NewGameState.Remove(this, &EntryPointGroup::OnNewGameState);
}

void EntryPointGroup::Start()
{
    // Applies the current state once, because a change raised before the subscription was not
    // heard.
    if (const ActionPhaseLogic* driver = ActionPhaseLogic::instance()) OnNewGameState(driver->gameState);
}

void EntryPointGroup::OnNewGameState(ActionPhaseLogic::GameState state)
{
    if (state == ActionPhaseLogic::GameState::Paused || !ManagerScenes::instanced) return;
    const ActionPhaseLogic* driver = ActionPhaseLogic::instance();
    // The new state itself only matters for the pause test; visibility comes from the driver's
    // last toggle, and without a driver the group is shown.
    const bool shown = driver ? driver->LastToggleEntryPoints : true;
    gameObject().SetActive(shown);
    SetChildrenActive(transform(), shown);
    // Has to come last: at Sunrise, with the key present, it hides the children that were just
    // shown.
    OnDayStateChanged(DayNightManagerHD::GetState());
}

void EntryPointGroup::OnDayStateChanged(DayNightManagerHD::DayNightState state)
{
    const Prefs* prefs = GameHost::prefs();
    // Until this key exists, the time of day has no effect on the entry points.
    if (!prefs || !prefs->HasKey(kNightMissionKey)) return;
    // Sunrise hides and Night shows; in any other state the children stay as they are.
    if (state == DayNightManagerHD::DayNightState::Sunrise) SetChildrenActive(transform(), false);
    if (state == DayNightManagerHD::DayNightState::Night) SetChildrenActive(transform(), true);
}
