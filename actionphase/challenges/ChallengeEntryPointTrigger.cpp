/*
 * Runs an entry point from its trigger callbacks. Start sets up the volume and then either hides
 * the object or hangs the billboard under it. Entering raises the events and shows the panel;
 * leaving starts a delayed hide. Showing and hiding share one routine handle, so a new request
 * replaces a hide that is still waiting.
 */
#include "actionphase/challenges/ChallengeEntryPointTrigger.h"

#include <string>

#include "actionphase/challenges/ChallengeTriggerVolume.h"
#include "actionphase/challenges/EntryPointVisualCanvas.h"
#include "actionphase/challenges/ManagerChallengeData.h"
#include "actionphase/hud/UIActionPhaseLogic.h"
#include "actionphase/hud/UIHUD.h"
#include "frame/ManagerErrors.h"
#include "platform/engine.h"
#include "platform/enum_names.h"
#include "platform/physics_collider.h"
#include "ui/toasts/UIChallengeToast.h"

bool ChallengeEntryPointTrigger::HasDefinition() const
{
    ManagerChallengeData* catalogue = ManagerChallengeData::instance();
    const ChallengeInfo* entry = catalogue ? catalogue->GetChallengeByID(challenge) : nullptr;
    // Without a catalogue or an entry the answer is true, so the entry point stays visible. Only
    // an entry that exists but has no definition hides it.
    return !entry || entry->challenge;
}

void ChallengeEntryPointTrigger::Start()
{
    playerLayer = ChallengeTriggerVolume::SetUp(*this);
    if (!HasDefinition()) {
        const ManagerErrors::Metadata metadata{{"challenge", std::string(EnumName(challenge).value_or("none"))},
                                               {"message", "No definition: the entry point is hidden."}};
        ManagerErrors::BreadcrumbMessage("#CHALLENGE# entry point", ManagerErrors::BreadcrumbType::Error, &metadata);
        gameObject().SetActive(false);
        return;
    }
    if (!engine().HasTemplate(kBillboardResource)) return;
    InstantiateParams params;
    params.position = transform().position();
    params.rotation = transform().rotation();
    params.parent = &transform();
    params.worldPositionStays = true;
    GameObject* billboard = engine().Instantiate(kBillboardResource, params);
    if (!billboard) return;
    if (EntryPointVisualCanvas* visuals = billboard->GetComponentInChildren<EntryPointVisualCanvas>(true))
        visuals->ConfigureEntryPointVisuals(challenge);
}

UIChallengeToast* ChallengeEntryPointTrigger::Toast()
{
    // A panel once found is kept; a failed search is not remembered, so the next call looks again,
    // for instance after the HUD has appeared.
    if (challengePopup) return challengePopup.get();
    UIActionPhaseLogic* logic = UIActionPhaseLogic::instance();
    UIHUD* hud = logic ? logic->uiHud() : nullptr;
    if (hud) challengePopup = hud->GetComponentInChildren<UIChallengeToast>(true);
    return challengePopup.get();
}

void ChallengeEntryPointTrigger::OnTriggerEnter(Collider& other)
{
    if (!ChallengeTriggerVolume::IsPlayer(other, playerLayer)) return;
    InsideChallengeEntryPoint.Raise(this);
    OnInsideEntryPoint.Raise();
    ShowToast();
}

void ChallengeEntryPointTrigger::OnTriggerExit(Collider& other)
{
    if (!ChallengeTriggerVolume::IsPlayer(other, playerLayer)) return;
    // Leaving undoes the entry in reverse order: panel first, then the instance event, then the
    // shared event with null.
    HideToast();
    OnOutsideEntryPoint.Raise();
    InsideChallengeEntryPoint.Raise(nullptr);
}

void ChallengeEntryPointTrigger::ShowToast()
{
    // Cancels a hide still waiting from the last exit. With a wait of 1 second, a car that returns
    // after 0.4 seconds would otherwise lose its panel 0.6 seconds later.
    StopRoutine(hidingCoroutine);
    UIChallengeToast* panel = Toast();
    if (!panel) return;
    panel->FillInfo(challenge);
    UIEntryToast::ToggleCarDashboard(false);
    panel->Show();
}

void ChallengeEntryPointTrigger::HideToast()
{
    StopRoutine(hidingCoroutine);
    hidingCoroutine = {};
    UIChallengeToast* panel = Toast();
    if (!panel || !panel->showed()) {
        // Nothing to slide away; the dashboard the entry hid comes back all the same.
        UIEntryToast::ToggleCarDashboard(true);
        return;
    }
    hidingCoroutine = StartRoutine(HideLater());
}

void ChallengeEntryPointTrigger::OnDisable()
{
    // Hides the panel directly instead of through HideLater, which would wait first.
    if (challengePopup && challengePopup->showed()) challengePopup->Hide();
    InsideChallengeEntryPoint.Raise(nullptr);
}

Routine ChallengeEntryPointTrigger::HideLater()
{
    co_await WaitForSeconds{waitToHideToast};
    // The panel is checked again because it may have gone during the wait.
    if (challengePopup) challengePopup->Hide();
    hidingCoroutine = {};
    UIEntryToast::ToggleCarDashboard(true);
}
