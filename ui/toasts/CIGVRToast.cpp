/*
 * Runs one video-reward offer from its entrance to the paying of its coins. PostShow fills the
 * labels and starts the slide and the Timer routine; Timer's end sets timerRunning, which lets
 * Update drain the circle and tick. A press blocks input and plays sequencePressed, whose
 * completion hides the offer, subscribes to the reward and close events and asks rewardButton for
 * the video. The reward event leads to PayBonus, which reads cigData, so that record has to
 * outlive Hide. HideAnimation and the press both end in Hide, which gives input back.
 */
#include "ui/toasts/CIGVRToast.h"

#include "actionphase/collectibles/ManagerCIG.h"
#include "actionphase/hud/UIActionPhaseLogic.h"
#include "frame/RemoteConfig.h"
#include "frame/TimeManager.h"
#include "monetization/ads/TorvaneAds.h"
#include "monetization/ads/UIRewardButtonCIG.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/tween_ui_shortcuts.h"
#include "ui/navigation/UINavigationManager.h"
#include "ui/toasts/AdvancedToastsManager.h"
#include "ui/widgets/UISound.h"

using Refactor::TorvaneAds;
using ZUNO::UI::PlayUISound;
using ZUNO::UI::StopUISound;

namespace {

bool InternetAvailable()
{
    const TimeManager* time = TimeManager::instance();
    return time && time->isInternetAvailable();
}

void ToggleUserInput(bool enabled)
{
    if (UINavigationManager* navigation = UINavigationManager::instance()) navigation->ToggleUserInput(enabled);
}

void SetLabel(const Ref<Text>& label, bool on)
{
    if (label) label->gameObject().SetActive(on);
}

}  // namespace

// The checks stop at the first failure, so the configuration is read only after its pointers are
// known to be non-null. A missing ads or config instance counts as not visible.
bool CIGVRToast::ShouldBeVisible()
{
    const TorvaneAds* ads = TorvaneAds::instance();
    const RemoteConfig* config = RemoteConfig::instance();
    return InternetAvailable() && ads && ads->IsLoaded(VRController::RewardedAdUnit::Common) && config &&
           config->inGameData && config->inGameData->abtest_cig_multiplier.cig_multiplier.cig_active;
}

void CIGVRToast::PostAwake()
{
    rt = GetComponent<RectTransform>();
    // Read before any slide moves the rectangle: this is the point where the entrance ends and
    // from which the exit is measured.
    if (rt) initialPos = rt->anchoredPosition();
    rewardButton = GetComponent<UIRewardButtonCIG>();
}

void CIGVRToast::OnEnable()
{
    if (!button) return;
    // Removing before adding keeps a single registration, so one press cannot run OnButtonPressed
    // twice.
    button->onClick.Remove(this, &CIGVRToast::OnButtonPressed);
    button->onClick.Add(this, &CIGVRToast::OnButtonPressed);
}

// Unlike the other toasts the offer does not hide when disabled.
void CIGVRToast::OnDisable()
{
    if (button) button->onClick.Remove(this, &CIGVRToast::OnButtonPressed);
    // Without this, an out sequence that ends late would still call Hide on a disabled offer.
    if (sequenceOut) sequenceOut->OnSequenceComplete.Remove(this, &CIGVRToast::OnSequenceOutCompleted);
    UnSuscribe();
}

bool CIGVRToast::CanShow()
{
    if (ShouldBeVisible()) {
        if (rewardButton) rewardButton->NotifyVisibility(true);
        return true;
    }
    if (rewardButton) {
        rewardButton->NotifyNotReady();
        rewardButton->NotifyVisibility(false);
    }
    Hide();
    return false;
}

// The two groups of labels exclude each other. PostShow samples the connection once, so a
// connection lost later leaves the texts as they are, and OnButtonPressed has to check again.
void CIGVRToast::SetInternetTexts(bool online)
{
    if (shine) shine->gameObject().SetActive(online);
    SetLabel(textBonus, online);
    SetLabel(textWatchAd, online);
    SetLabel(textNoInternet01, !online);
    SetLabel(textNoInternet02, !online);
}

void CIGVRToast::PostShow(const std::shared_ptr<ToastData>& shown)
{
    auto offered = std::dynamic_pointer_cast<CIGVRToastData>(shown);
    // The cast gives null for a null record and for another toast's data. Returning here leaves
    // cigData and the timer as they were, and onToastShow is not raised.
    if (!offered) {
        engine().log().Error("Wrong ToastData type");
        return;
    }
    cigData = std::move(offered);
    if (progressCircle) progressCircle->SetFillAmount(1.0f);
    clicked = false;
    if (textMultiplier) textMultiplier->SetText(std::to_string(cigData->multiplier));
    SetInternetTexts(InternetAvailable());
    if (button) button->SetInteractable(true);
    indexSound = 0;
    if (rt) {
        rt->SetAnchoredPosition(rt->anchoredPosition() + Vector2{kSlideDistance, 0.0f});
        DOAnchorPos(*rt, initialPos, kSlideSeconds).SetEase(Ease::OutQuint).SetAutoKill(true).Play();
    }
    if (sequenceIn) sequenceIn->PlaySequence();
    // A show that comes during the 1.5 s entrance of an earlier one must stop that timer, or the
    // old one would start the countdown too soon.
    if (timerRoutine) StopRoutine(timerRoutine);
    timerRoutine = StartRoutine(Timer());
    onToastShow.Raise();
}

// Holds the countdown back until the entrance is over. The tick threshold returns to 0 while
// tiktakTime keeps its running total, so the first counted frame finds 0 < tiktakTime and ticks at
// once. Clearing the handle tells PostShow that no timer is left to stop.
Routine CIGVRToast::Timer()
{
    co_await WaitForSeconds{kEntranceSeconds};
    timerRunning = true;
    lastTiktakTime = 0.0f;
    if (sequenceLoopMultiplier) sequenceLoopMultiplier->PlaySequence();
    timerRoutine = {};
}

void CIGVRToast::Update()
{
    const float delta = engine().time().deltaTime();
    if (showing && timerRunning && currentData) {
        // With a duration of 6 s and etShowingToast at 1.5, the fill is 1 - 1.5 / 6 = 0.75.
        // Testing for a positive duration avoids a division by zero.
        if (progressCircle && currentData->duration > 0.0f) {
            progressCircle->SetFillAmount(1.0f - etShowingToast / currentData->duration);
        }
        tiktakTime += delta;
        // lastTiktakTime holds the moment the next tick is due, not the time of the last one: a
        // tick at 0.02 sets it to 2.02, and the first frame past that ticks again.
        if (lastTiktakTime < tiktakTime) {
            lastTiktakTime = tiktakTime + kTiktakSeconds;
            PlayUISound(UI_SOUND_TYPE::SFX_CIG_TikTak);
        }
    }
    if (shine) {
        Transform& spin = shine->transform();
        spin.SetLocalEulerAngles(spin.localEulerAngles() + Vector3{0.0f, 0.0f, shineRotationSpeed * delta});
    }
    AdvancedToast::Update();
}

void CIGVRToast::HideAnimation()
{
    if (rt) DOAnchorPos(*rt, initialPos + Vector2{kSlideDistance, 0.0f}, kSlideSeconds).SetEase(Ease::OutQuint).SetAutoKill(true).Play();
    // With a sequence, Hide waits for its completion so that the exit can be seen. Without one
    // nothing would report the end, so Hide runs at once.
    if (!sequenceOut) {
        Hide();
        return;
    }
    sequenceOut->OnSequenceComplete.Remove(this, &CIGVRToast::OnSequenceOutCompleted);
    sequenceOut->OnSequenceComplete.Add(this, &CIGVRToast::OnSequenceOutCompleted);
    sequenceOut->PlaySequence();
    StopUISound(UI_SOUND_TYPE::SFX_CIG_TikTak);
}

void CIGVRToast::OnSequenceOutCompleted()
{
    if (sequenceOut) sequenceOut->OnSequenceComplete.Remove(this, &CIGVRToast::OnSequenceOutCompleted);
    Hide();
}

void CIGVRToast::Hide()
{
    if (sequenceLoopMultiplier) sequenceLoopMultiplier->ForceFinish();
    StopUISound(UI_SOUND_TYPE::SFX_CIG_TikTak);
    // Undoes the block set by OnButtonPressed; the pressed path relies on it to give the player
    // control again.
    ToggleUserInput(true);
    ToastFinished.Raise();
    AdvancedToast::Hide();
}

void CIGVRToast::OnButtonPressed()
{
    if (!showing || clicked) return;
    clicked = true;
    if (!InternetAvailable()) {
        if (rewardButton) rewardButton->NotifyNotReady();
        if (UIActionPhaseLogic* logic = UIActionPhaseLogic::instance()) {
            logic->ShowMiniTipbox(kNoInternetTipKey, kNoInternetTipSeconds);
        }
        return;
    }
    // Input stays blocked from here until Hide. Clearing timerRunning freezes the circle and the
    // ticking while the pressed animation plays.
    ToggleUserInput(false);
    if (button) button->SetInteractable(false);
    timerRunning = false;
    if (!sequencePressed) {
        OnPressedSequenceCompleted();
        return;
    }
    sequencePressed->OnSequenceComplete.RemoveAllListeners();
    sequencePressed->OnSequenceComplete.Add(this, &CIGVRToast::OnPressedSequenceCompleted);
    sequencePressed->PlaySequence();
}

// The bonus is put into the button before the video is requested. Subscribing comes after Hide
// because OnDisable calls UnSuscribe, which would drop listeners added earlier if hiding disables
// the object. The UnSuscribe call clears leftovers of an earlier video, so the listeners are not
// doubled.
void CIGVRToast::OnPressedSequenceCompleted()
{
    if (sequencePressed) sequencePressed->OnSequenceComplete.Remove(this, &CIGVRToast::OnPressedSequenceCompleted);
    if (rewardButton && cigData) rewardButton->value = cigData->bonus;
    Hide();
    UnSuscribe();
    UIRewardButton::RewardedEarned.Add(this, &CIGVRToast::OnRewardedEarned);
    if (TorvaneAds* ads = TorvaneAds::instance()) {
        ads->SetSpecificListener_OnAdClosed(AdOrchestrator::AdType::rewarded, VRController::RewardedAdUnit::Common, this,
                                            &CIGVRToast::OnRewardedClosed, false);
    }
    if (rewardButton) rewardButton->ConsumeIncentivized();
}

void CIGVRToast::UnSuscribe()
{
    UIRewardButton::RewardedEarned.Remove(this, &CIGVRToast::OnRewardedEarned);
    if (TorvaneAds* ads = TorvaneAds::instance()) {
        ads->RemoveSpecificListener_OnAdClosed(AdOrchestrator::AdType::rewarded, VRController::RewardedAdUnit::Common,
                                               this, &CIGVRToast::OnRewardedClosed, false);
    }
}

// Every rewarded placement raises the same event: only the offer's own button's reward pays the bonus; others
// are ignored while the offer keeps listening until its video closes.
void CIGVRToast::OnRewardedEarned(UIRewardButton::CurrencyRewardPlacement placement, UIRewardButton::RewardedType type,
                                  std::string value, int index)
{
    (void)type;
    (void)value;
    // Placement and index must both match: a reward from this placement with index 0 is ignored,
    // and the listener stays.
    if (!rewardButton || placement != rewardButton->rewardedPlacement || index != -1) return;
    // Unsubscribing before paying keeps a repeated event from paying the same bonus twice.
    UIRewardButton::RewardedEarned.Remove(this, &CIGVRToast::OnRewardedEarned);
    PayBonus();
}

void CIGVRToast::OnRewardedClosed()
{
    // The listener removes itself, so a later video of the same ad unit started elsewhere does not
    // clear this placement's queue.
    if (TorvaneAds* ads = TorvaneAds::instance()) {
        ads->RemoveSpecificListener_OnAdClosed(AdOrchestrator::AdType::rewarded, VRController::RewardedAdUnit::Common,
                                               this, &CIGVRToast::OnRewardedClosed, false);
    }
    if (AdvancedToastsManager* toasts = AdvancedToastsManager::instance()) {
        toasts->RemoveToastsByPlacement(ToastPlacement::CIGVR);
    }
}

void CIGVRToast::PlaySounds()
{
    constexpr UI_SOUND_TYPE kSteps[] = {UI_SOUND_TYPE::SFX_ToastX2_CIG_1, UI_SOUND_TYPE::SFX_ToastX2_CIG_2,
                                        UI_SOUND_TYPE::SFX_ToastX2_CIG_3};
    // Successive calls play sounds 0, 1 and 2; further calls are silent until PostShow sets the
    // index back to 0.
    if (indexSound < 3) PlayUISound(kSteps[indexSound]);
    ++indexSound;
}

void CIGVRToast::PlaySoundPressed() { PlayUISound(UI_SOUND_TYPE::SFX_ToastX2_CIG_Hide); }

// The collectibles manager adds the coins and shows the coin pop-up.
void CIGVRToast::PayBonus()
{
    ManagerCIG* collectibles = ManagerCIG::instance();
    if (!collectibles || !cigData) return;
    collectibles->ShowScreen(cigData->bonus, nullptr, false, PlayerInfo::CurrencyInputSource::video_reward);
}
