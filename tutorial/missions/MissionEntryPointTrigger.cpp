#include "tutorial/missions/MissionEntryPointTrigger.h"

#include "actionphase/driving/PlayerTrigger.h"
#include "actionphase/hud/UIActionPhaseLogic.h"
#include "actionphase/hud/UIHUD.h"
#include "platform/physics_collider.h"
#include "ui/toasts/UIMissionToast.h"

UIMissionToast* MissionEntryPointTrigger::Toast()
{
    if (toast) return toast.get();
    UIActionPhaseLogic* logic = UIActionPhaseLogic::instance();
    UIHUD* hud = logic ? logic->uiHud() : nullptr;
    if (hud) toast = hud->GetComponentInChildren<UIMissionToast>(true);
    return toast.get();
}

void MissionEntryPointTrigger::OnTriggerEnter(Collider& other)
{
    if (!other.GetComponent<PlayerTrigger>()) return;
    UIMissionToast* panel = Toast();
    if (!panel) return;
    StopRoutine(pendingHide);
    UIEntryToast::ToggleCarDashboard(false);
    panel->FillInfo(missionIndex);
    panel->Show();
}

void MissionEntryPointTrigger::OnTriggerExit(Collider& other)
{
    if (!other.GetComponent<PlayerTrigger>() || !Toast()) return;
    StopRoutine(pendingHide);
    pendingHide = StartRoutine(HideLater());
}

void MissionEntryPointTrigger::OnDisable()
{
    if (toast) toast->Hide();
}

Routine MissionEntryPointTrigger::HideLater()
{
    co_await WaitForSeconds{hideDelaySeconds};
    if (toast) toast->Hide();
    UIEntryToast::ToggleCarDashboard(true);
}
