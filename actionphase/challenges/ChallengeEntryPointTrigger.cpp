#include "actionphase/challenges/ChallengeEntryPointTrigger.h"

#include "actionphase/driving/PlayerTrigger.h"
#include "actionphase/hud/UIActionPhaseLogic.h"
#include "actionphase/hud/UIHUD.h"
#include "platform/physics_collider.h"
#include "ui/toasts/UIChallengeToast.h"

UIChallengeToast* ChallengeEntryPointTrigger::Toast()
{
    if (toast) return toast.get();
    UIActionPhaseLogic* logic = UIActionPhaseLogic::instance();
    UIHUD* hud = logic ? logic->uiHud() : nullptr;
    if (hud) toast = hud->GetComponentInChildren<UIChallengeToast>(true);
    return toast.get();
}

void ChallengeEntryPointTrigger::OnTriggerEnter(Collider& other)
{
    if (!other.GetComponent<PlayerTrigger>()) return;
    UIChallengeToast* panel = Toast();
    if (!panel) return;
    StopRoutine(pendingHide);
    UIEntryToast::ToggleCarDashboard(false);
    panel->FillInfo(challengeID);
    panel->Show();
}

void ChallengeEntryPointTrigger::OnTriggerExit(Collider& other)
{
    if (!other.GetComponent<PlayerTrigger>() || !Toast()) return;
    StopRoutine(pendingHide);
    pendingHide = StartRoutine(HideLater());
}

void ChallengeEntryPointTrigger::OnDisable()
{
    if (toast) toast->Hide();
}

Routine ChallengeEntryPointTrigger::HideLater()
{
    co_await WaitForSeconds{hideDelaySeconds};
    if (toast) toast->Hide();
    UIEntryToast::ToggleCarDashboard(true);
}
