/*
 * Counts down on screen and then asks for an interstitial. ConfigurePreShow subscribes to the
 * interrupting events and calls ShowToast, whose entrance sequence leads to the Countdown routine;
 * that routine blocks input, plays the out sequence, closes the toast and requests the ad. A
 * rewarded ad opening, a game state other than PlayMode or a cinematic stops the routine and
 * closes the toast before its turn. ConfigurePreHide releases the listeners and gives input back.
 */
#include "ui/toasts/UIAdToastGoogle_A.h"

#include "actionphase/driving/ActionPhaseLogic.h"
#include "actionphase/hud/UIHUD.h"
#include "frame/LocalizationManager.h"
#include "frame/ManagerScenes.h"
#include "monetization/ads/TorvaneAds.h"
#include "platform/type_name.h"
#include "tutorial/cinematics/CinematicController.h"
#include "ui/navigation/UINavigationManager.h"

using Refactor::TorvaneAds;

namespace {

// The online HUD is named by type: its class lives with the online play.
constexpr const char* kOnlineHudType = "UI_PanelHUD";

}  // namespace

void UIAdToastGoogle_A::ConfigurePreShow()
{
    NavToast::ConfigurePreShow();
    if (TorvaneAds* ads = TorvaneAds::instance()) {
        // Each listener is removed before it is added, so showing the toast again without a hide
        // in between does not register it twice.
        ads->RemoveListener_OnAdOpened(AdOrchestrator::AdType::rewarded, this, &UIAdToastGoogle_A::OnVROpened);
        ads->SetListener_OnAdOpened(AdOrchestrator::AdType::rewarded, this, &UIAdToastGoogle_A::OnVROpened);
    }
    ActionPhaseLogic::NewGameState.Remove(this, &UIAdToastGoogle_A::OnPauseButtonPressed);
    ActionPhaseLogic::NewGameState.Add(this, &UIAdToastGoogle_A::OnPauseButtonPressed);
    CinematicController::CinematicStart.Remove(this, &UIAdToastGoogle_A::OnCinematicStart);
    CinematicController::CinematicStart.Add(this, &UIAdToastGoogle_A::OnCinematicStart);
    ShowToast();
}

void UIAdToastGoogle_A::ShowToast()
{
    StopCountdown();
    waitCoundtdown = WaitForSeconds{1.0f};
    if (fillSequence && stepFillSequenceTimer >= 0 &&
        stepFillSequenceTimer < static_cast<int>(fillSequence->sequenceSteps.size())) {
        ZavSequenceStep& fill = fillSequence->sequenceSteps[static_cast<std::size_t>(stepFillSequenceTimer)];
        // A negative fillTimeStart means that nothing is recorded yet. The first show stores the
        // step's duration, say 5, and later shows write that 5 back, so a change made to the step
        // in between does not carry over.
        if (fillTimeStart < 0.0f) fillTimeStart = fill.duration;
        fill.duration = fillTimeStart;
    }
    if (lbText) {
        const LocalizationManager* localization = LocalizationManager::instance();
        // Without a localization manager the key itself is displayed.
        lbText->SetText((localization ? localization->GetLocalizedText(KEY_AD_COUNTDOWN) : KEY_AD_COUNTDOWN) + " ");
    }
    ShowNumber(wait);
    if (sequenceFillImage) sequenceFillImage->SetFillAmount(1.0f);
    if (fillSequence) fillSequence->ForceSetup();
    // With no entrance sequence there is no completion to wait for, so the countdown starts
    // directly.
    if (!sequenceIN) {
        OnSequenceInComplete();
        return;
    }
    sequenceIN->OnSequenceComplete.RemoveAllListeners();
    sequenceIN->OnSequenceComplete.Add(this, &UIAdToastGoogle_A::OnSequenceInComplete);
    sequenceIN->PlaySequence();
}

void UIAdToastGoogle_A::OnSequenceInComplete()
{
    if (sequenceIN) sequenceIN->OnSequenceComplete.RemoveAllListeners();
    if (fillSequence && !fillSequence->isPlaying()) fillSequence->PlaySequence();
    // Stopping any earlier routine keeps a single countdown running, since two would both change
    // the same counter.
    StopCountdown();
    routine = StartRoutine(Countdown());
}

void UIAdToastGoogle_A::ShowNumber(int number)
{
    if (lbTextCountdown) lbTextCountdown->SetText(std::to_string(number));
}

// An out sequence without steps never reports playing: waiting for it would leave the toast up with input
// blocked, so only a real one that has neither started nor finished is waited for.
bool UIAdToastGoogle_A::OutSequenceStillComing() const
{
    return sequenceOUT && !sequenceOUT->sequenceSteps.empty() && !sequenceOUT->isPlaying() && !outCompleted;
}

// With wait at 3 it shows 3, 2 and 1 for a second each and then 0, playing textSequence four
// times. The loop ends only when the counter is exactly zero, so wait must not be negative. Scene
// loading holds the count between two numbers.
Routine UIAdToastGoogle_A::Countdown()
{
    coundtdown = wait;
    for (;;) {
        if (textSequence) textSequence->PlaySequence();
        if (coundtdown == 0) break;
        ShowNumber(coundtdown);
        --coundtdown;
        co_await waitCoundtdown;
        while (ManagerScenes::isLoadingScenes) co_await NextFrame{};
    }
    ShowNumber(0);
    if (UINavigationManager* navigation = Manager()) navigation->ToggleUserInput(false);
    // Reset before the sequence plays, so that a completion left from an earlier show does not
    // count for this one.
    outCompleted = false;
    if (sequenceOUT) {
        sequenceOUT->OnSequenceComplete.Remove(this, &UIAdToastGoogle_A::OnSequenceOutComplete);
        sequenceOUT->OnSequenceComplete.Add(this, &UIAdToastGoogle_A::OnSequenceOutComplete);
        sequenceOUT->PlaySequence();
    }
    while (OutSequenceStillComing()) co_await NextFrame{};
    // With the handle cleared first, a StopCountdown reached while closing finds nothing to stop,
    // and this routine still gets to request the ad.
    routine = {};
    CloseToast();
    if (TorvaneAds* ads = TorvaneAds::instance()) {
        ads->ShowInterstitial(InterstitialController::InterstitialAdUnit::Countdown,
                              Network_Analytic_Placement::i_in_game_countdown, [] {
                                  // The callback captures nothing and looks the ads instance up
                                  // again when it runs, so it does not depend on this toast still
                                  // existing.
                                  if (TorvaneAds* facade = TorvaneAds::instance()) {
                                      facade->AddSecondsToTimer(AdRules::CountdownId::ActionPhaseCountdown,
                                                                kNotLoadedCountdownSeconds);
                                  }
                              });
    }
}

void UIAdToastGoogle_A::StopCountdown()
{
    if (routine) StopRoutine(routine);
    routine = {};
}

void UIAdToastGoogle_A::CloseToast()
{
    if (UINavigationManager* navigation = Manager()) navigation->CloseToast(this);
}

void UIAdToastGoogle_A::OnVROpened()
{
    // The routine must stop before the toast closes; left running, it would go on to request an
    // interstitial on top of the rewarded ad.
    StopCountdown();
    CloseToast();
}

void UIAdToastGoogle_A::OnPauseButtonPressed(ActionPhaseLogic::GameState state)
{
    if (state == ActionPhaseLogic::GameState::PlayMode) return;
    StopCountdown();
    CloseToast();
}

void UIAdToastGoogle_A::OnCinematicStart(CinematicTrigger* cinematic)
{
    (void)cinematic;
    // A cinematic also adds time to the countdown timer, which the other two interruptions do not.
    if (TorvaneAds* ads = TorvaneAds::instance()) {
        ads->AddSecondsToTimer(AdRules::CountdownId::ActionPhaseCountdown, kCinematicCountdownSeconds);
    }
    StopCountdown();
    CloseToast();
}

void UIAdToastGoogle_A::StopListening()
{
    if (TorvaneAds* ads = TorvaneAds::instance()) {
        ads->RemoveListener_OnAdOpened(AdOrchestrator::AdType::rewarded, this, &UIAdToastGoogle_A::OnVROpened);
    }
    ActionPhaseLogic::NewGameState.Remove(this, &UIAdToastGoogle_A::OnPauseButtonPressed);
    CinematicController::CinematicStart.Remove(this, &UIAdToastGoogle_A::OnCinematicStart);
}

// Undoes what showing set up. Clearing the sequence listeners keeps a late completion from
// restarting the countdown on a hidden toast, and input is enabled on every hide, whether or not
// Countdown got as far as blocking it.
void UIAdToastGoogle_A::ConfigurePreHide()
{
    StopListening();
    if (sequenceIN) sequenceIN->OnSequenceComplete.RemoveAllListeners();
    if (sequenceOUT) sequenceOUT->OnSequenceComplete.RemoveAllListeners();
    if (UINavigationManager* navigation = Manager()) navigation->ToggleUserInput(true);
    NavToast::ConfigurePreHide();
}

void UIAdToastGoogle_A::ToggleCanvas(bool on)
{
    if (!on) {
        NavPanel::ToggleCanvas(false);
        return;
    }
    const UINavigationManager* navigation = Manager();
    const NavScreen* screen = navigation ? navigation->GetCurrentScreen() : nullptr;
    // The cast also accepts classes derived from UIHUD, while the online HUD must match its type
    // name exactly. With no manager or no current screen the toast counts as off the HUD.
    const bool onHud = screen && (dynamic_cast<const UIHUD*>(screen) || TypeNameOf(*screen) == kOnlineHudType);
    if (onHud) {
        NavPanel::ToggleCanvas(true);
        return;
    }
    // Off the HUD a request to show turns the canvas off instead, and the flag records that it was
    // wanted.
    restore_canvasState = true;
    NavPanel::ToggleCanvas(false);
}

void UIAdToastGoogle_A::OnDestroy()
{
    // Covers destruction without a hide, which would leave the static events pointing at a dead
    // toast.
    StopListening();
    NavToast::OnDestroy();
}
