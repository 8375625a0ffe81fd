/*
 * Runs the challenge panel of the HUD: ConfigureChallenge picks the group by the challenge's type
 * and finds the matching run, which then feeds the labels. Crash counts and radar speeds arrive
 * through the run's events, while the trial and destruction clocks are read each frame in Update,
 * which idles until updateCrono is set. Configuring does not make the panel visible; that is left
 * to Show and Hide. OnDestroy takes back both event subscriptions.
 */
#include "actionphase/hud/UIActionPhaseChallenge.h"

#include "actionphase/challenges/ChallengeInGameManager.h"
#include "actionphase/challenges/CrashableInGameManager.h"
#include "actionphase/challenges/ManagerChallengeData.h"
#include "actionphase/challenges/RadarInGameManager.h"
#include "actionphase/challenges/TrialInGameManager.h"
#include "actionphase/hud/ChallengeTexts.h"
#include "platform/game_object.h"

namespace {
// Null when no challenge runs or when the running one is of another kind, so callers must test the
// result.
template <class T>
T* RunningAs()
{
    return dynamic_cast<T*>(ChallengeInGameManager::instance());
}
}  // namespace

void UIActionPhaseChallenge::Start()
{
    if (Canvas* own = canvas.get()) own->SetEnabled(false);
    StartRoutine(DisableRaycasterNextFrame());
}

Routine UIActionPhaseChallenge::DisableRaycasterNextFrame()
{
    co_await NextFrame{};
    // Takes the state as it is a frame later, so a Show made in the meantime keeps its taps.
    if (GraphicRaycaster* taps = graphicRaycaster.get()) taps->SetEnabled(_showed);
}

void UIActionPhaseChallenge::SetShown(bool state)
{
    if (state == _showed) return;
    _showed = state;
    if (Canvas* own = canvas.get()) own->SetEnabled(state);
    if (GraphicRaycaster* taps = graphicRaycaster.get()) taps->SetEnabled(state);
    // Switched the opposite way to the panel, so the two are not on screen together.
    if (GameObject* counter = counterKM.get()) counter->SetActive(!state);
}

void UIActionPhaseChallenge::ConfigureChallenge(ChallengeID challengeID)
{
    ManagerChallengeData* catalogue = ManagerChallengeData::instance();
    challengeInfo = catalogue ? catalogue->GetChallengeByID(challengeID) : nullptr;
    // An unknown challenge leaves the groups, labels and updateCrono as they were.
    if (!challengeInfo) return;
    switch (challengeInfo->challengeType) {
    case ChallengeType::trial:
        trialInGameManager = RunningAs<TrialInGameManager>();
        ShowTrial();
        break;
    case ChallengeType::radar:
        radarInGameManager = RunningAs<RadarInGameManager>();
        ShowRadar();
        break;
    case ChallengeType::destruction:
        crashableInGameManager = RunningAs<CrashableInGameManager>();
        ShowDestruction();
        break;
    case ChallengeType::none: return;
    }
    updateCrono = true;
}

void UIActionPhaseChallenge::ShowOnly(const Ref<GameObject>& group)
{
    // One pass switches the wanted group on and the other two off; a group that is not assigned is
    // skipped.
    for (const Ref<GameObject>* panel : {&trialGroup, &radarGroup, &destructionGroup})
        if (GameObject* object = panel->get()) object->SetActive(panel->get() == group.get());
}

void UIActionPhaseChallenge::ShowTrial()
{
    ShowOnly(trialGroup);
}

void UIActionPhaseChallenge::ShowDestruction()
{
    ShowOnly(destructionGroup);
    // The method is public and may be called without ConfigureChallenge, so it finds the run
    // itself when needed.
    if (!crashableInGameManager) crashableInGameManager = RunningAs<CrashableInGameManager>();
    if (CrashableInGameManager* run = crashableInGameManager.get()) {
        // Removing before adding keeps one subscription when the group is shown again.
        run->TotalCrashedChanged.Remove(this, &UIActionPhaseChallenge::OnTotalCrashedChanged);
        run->TotalCrashedChanged.Add(this, &UIActionPhaseChallenge::OnTotalCrashedChanged);
    }
    OnTotalCrashedChanged(0);
}

// The argument is ignored and the total is read from the run, which is why ShowDestruction can
// pass 0 to fill the label at once.
void UIActionPhaseChallenge::OnTotalCrashedChanged(int)
{
    const CrashableInGameManager* run = crashableInGameManager.get();
    if (!run || !lbTotalCrashables) return;
    lbTotalCrashables->SetText("<sprite=\"SpriteAtlas\" index=6 color=#FFC400> " + std::to_string(run->TotalCrashed) +
                               "/" + std::to_string(run->minCrashables));
}

void UIActionPhaseChallenge::ShowRadar()
{
    ShowOnly(radarGroup);
    if (!radarInGameManager) radarInGameManager = RunningAs<RadarInGameManager>();
    RadarInGameManager* run = radarInGameManager.get();
    if (!run) return;
    run->NewRadarTriggered.Remove(this, &UIActionPhaseChallenge::OnNewRadarTriggered);
    run->NewRadarTriggered.Add(this, &UIActionPhaseChallenge::OnNewRadarTriggered);
    // Fills the labels with what the run holds now, before the next radar; a last speed of 0 keeps
    // the partial group hidden.
    OnNewRadarTriggered(run->TotalVelocity, run->LastRadarVelocity, run->LastRadarName);
}

void UIActionPhaseChallenge::OnNewRadarTriggered(float total, float partial, std::string)
{
    // Each radar restarts the wait. With the default 2 s, radars at 0 s and 1.5 s hide the partial
    // speed at 3.5 s; without the stop, the first timer would hide it at 2 s.
    StopRoutine(lastHideCall);
    if (GameObject* group = partialRadarGroup.get()) group->SetActive(partial != 0.0f);
    if (lbTotal_radar) lbTotal_radar->SetText(ChallengeTexts::Speed(total));
    if (lbPartial_radar) lbPartial_radar->SetText("+ " + ChallengeTexts::Speed(partial));
    lastHideCall = StartRoutine(HidePartialLater());
}

Routine UIActionPhaseChallenge::HidePartialLater()
{
    co_await WaitForSeconds{TimeToClosePartialRadar};
    if (GameObject* group = partialRadarGroup.get()) group->SetActive(false);
    lastHideCall = {};
}

void UIActionPhaseChallenge::Update()
{
    if (!updateCrono) return;
    if (const TrialInGameManager* trial = trialInGameManager.get(); trial && lbTrialCrono)
        lbTrialCrono->SetText(trial->TotalSeconds > 0.0f ? ChallengeTexts::Time(trial->TotalSeconds) : "--:--:--");
    // While TotalSeconds is not above zero the label shows the full limit: with maxTime 60 it
    // reads 60 seconds.
    if (const CrashableInGameManager* crash = crashableInGameManager.get(); crash && lbCrashableCrono)
        lbCrashableCrono->SetText(ChallengeTexts::Time(crash->TotalSeconds > 0.0f ? crash->TotalSeconds
                                                                                   : static_cast<float>(crash->maxTime)));
}

void UIActionPhaseChallenge::OnDestroy()
{
    // The run may already be gone when the scene is torn down, so each reference is tested before
    // unsubscribing.
    if (CrashableInGameManager* run = crashableInGameManager.get())
        run->TotalCrashedChanged.Remove(this, &UIActionPhaseChallenge::OnTotalCrashedChanged);
    if (RadarInGameManager* run = radarInGameManager.get())
        run->NewRadarTriggered.Remove(this, &UIActionPhaseChallenge::OnNewRadarTriggered);
}
