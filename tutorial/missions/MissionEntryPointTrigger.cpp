/*
 * Turns the player's car entering and leaving a trigger volume into two events, which the
 * billboard listens to, and into showing or hiding a mission toast found in the HUD. Start builds
 * the billboard, and each later enabling refreshes it. Showing, hiding and disabling share one
 * coroutine handle and stop it first, so at most one delayed hide is pending.
 */
#include "tutorial/missions/MissionEntryPointTrigger.h"

#include "actionphase/driving/ActionPhaseLogic.h"
#include "actionphase/driving/PlayerTrigger.h"
#include "actionphase/hud/UIActionPhaseLogic.h"
#include "actionphase/hud/UIHUD.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/layers.h"
#include "platform/mesh_renderer.h"
#include "platform/physics_collider.h"
#include "tutorial/missions/MissionEntryPointVisualCanvas.h"
#include "ui/toasts/UIMissionToast.h"

void MissionEntryPointTrigger::Start()
{
    // A negative result means the name gave no layer; the preset playerLayer, 13 by default, then
    // stays in use.
    const int named = engine().layers().NameToLayer(kPlayerLayerName);
    if (named >= 0) playerLayer = named;
    gameObject().SetLayer(ActionPhaseLogic::detectPlayerLayer);
    started = true;
    if (!engine().HasTemplate(kVisualCanvasResource)) return;
    InstantiateParams params;
    params.parent = &transform();
    GameObject* billboard = engine().Instantiate(kVisualCanvasResource, params);
    MissionEntryPointVisualCanvas* visuals = billboard ? billboard->GetComponentInChildren<MissionEntryPointVisualCanvas>(true) : nullptr;
    if (!visuals) return;
    canvas = *visuals;
    visuals->ConfigureEntryPointVisuals(missionIndex, rend.get());
}

// Shown again after a mission: the billboard reads the state the mission left.
void MissionEntryPointTrigger::OnEnable()
{
    // Before Start has run there is no billboard to refresh, and Start configures the new one
    // itself.
    if (!started) return;
    if (MissionEntryPointVisualCanvas* visuals = canvas.get()) visuals->ConfigureEntryPointVisuals(missionIndex, rend.get());
}

void MissionEntryPointTrigger::OnDisable()
{
    // The delayed hide is cancelled and the toast is hidden at once instead of after the wait.
    StopRoutine(hidingCoroutine);
    hidingCoroutine = {};
    UIMissionToast* toast = missionPopUp.get();
    if (toast && toast->showed()) toast->Hide();
}

bool MissionEntryPointTrigger::IsPlayer(const Collider& other) const
{
    return other.gameObject().layer() == playerLayer && other.GetComponent<PlayerTrigger>();
}

void MissionEntryPointTrigger::OnTriggerEnter(Collider& other)
{
    if (!IsPlayer(other)) return;
    OnInsideEntryPoint.Raise();
    ShowToast();
}

void MissionEntryPointTrigger::OnTriggerExit(Collider& other)
{
    if (!IsPlayer(other)) return;
    HideToast();
    OnOutsideEntryPoint.Raise();
}

// Looks the toast up afresh and keeps it in missionPopUp, which the hiding methods use without
// another search. A missing logic, HUD or toast empties that reference.
UIMissionToast* MissionEntryPointTrigger::Toast()
{
    UIActionPhaseLogic* logic = UIActionPhaseLogic::instance();
    UIHUD* hud = logic ? logic->uiHud() : nullptr;
    UIMissionToast* toast = hud ? hud->GetComponentInChildren<UIMissionToast>(true) : nullptr;
    missionPopUp = toast ? Ref<UIMissionToast>(*toast) : Ref<UIMissionToast>();
    return toast;
}

void MissionEntryPointTrigger::ShowToast()
{
    // Coming back in time keeps the toast: with a wait of 1 s, a return after 0.6 s cancels the
    // hide that was due 0.4 s later.
    StopRoutine(hidingCoroutine);
    hidingCoroutine = {};
    UIMissionToast* toast = Toast();
    if (!toast) return;
    toast->FillInfo(missionIndex);
    UIEntryToast::ToggleCarDashboard(false);
    toast->Show();
}

void MissionEntryPointTrigger::HideToast()
{
    StopRoutine(hidingCoroutine);
    hidingCoroutine = {};
    const UIMissionToast* toast = missionPopUp.get();
    if (!toast || !toast->showed()) {
        // Nothing to slide away; the dashboard the entry hid comes back all the same.
        UIEntryToast::ToggleCarDashboard(true);
        return;
    }
    hidingCoroutine = StartRoutine(LateHideToast());
}

Routine MissionEntryPointTrigger::LateHideToast()
{
    co_await WaitForSeconds{waitToHideToast};
    // The reference is read again after the wait, since the toast may have gone meanwhile.
    if (UIMissionToast* toast = missionPopUp.get()) toast->Hide();
    hidingCoroutine = {};
    UIEntryToast::ToggleCarDashboard(true);
}
