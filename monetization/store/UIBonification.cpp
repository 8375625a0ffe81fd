/*
 * Shows a currency gain as a popup and counts the balance up when it closes. Setup reads the
 * balance, so the gain must already be credited by then, and fills in title, picture, tokens and
 * buttons. A tap on the x2 button goes through ClickRewardedButton to the ad callbacks; a paid
 * video credits the extra and closes. Close sets the closing flag, which holds off further taps,
 * and starts CloseRoutine; that counts, then asks for the popup to hide, and ConfigurePostHide
 * runs the caller's close action.
 */
#include "monetization/store/UIBonification.h"

#include <algorithm>
#include <cmath>

#include "frame/Conversor.h"
#include "frame/RemoteConfig.h"
#include "frame/TimeManager.h"
#include "frame/remote_config/RemoteData.h"
#include "monetization/ads/TorvaneAds.h"
#include "monetization/ads/UIRewardButtonBonificationX2.h"
#include "platform/curves.h"
#include "platform/engine.h"
#include "monetization/store/InAppCurrency.h"
#include "monetization/store/InAppStarterPack.h"
#include "monetization/store/InAppsManager.h"
#include "frame/LocalizationItem.h"
#include "platform/ui_graphics.h"
#include "ui/navigation/UIBlankScreen.h"
#include "ui/navigation/UINavigationManager.h"
#include "ui/navigation/UIToastMessage.h"
#include "ui/widgets/UIParticleSystemFX.h"
#include "ui/widgets/UISound.h"
#include "vehicle/input/InputControllerManager.h"
#include "playerdata/ManagerPlayerData.h"
#include "playerdata/PlayerInfo.h"
#include "playerdata/PlayerInfo_DAO.h"

namespace {

int Balance(UIBonification::currencyType type)
{
    ManagerPlayerData* players = ManagerPlayerData::instance();
    PlayerInfo_DAO* record = players ? players->GetDefaultPlayerInfo().playerPersistentData : nullptr;
    // Reads as 0 while there is no player record.
    if (!record) return 0;
    return type == UIBonification::currencyType::hardCurrency ? record->totalHardCurrency() : record->totalSoftCurrency();
}

void UIBonificationSetActive(const Ref<GameObject>& object, bool active)
{
    if (GameObject* target = object.get()) target->SetActive(active);
}

bool UIBonificationOnline()
{
    const TimeManager* time = TimeManager::instance();
    return time && time->isInternetAvailable();
}

constexpr auto kUIBonificationRewarded = AdOrchestrator::AdType::rewarded;
constexpr auto kUIBonificationCommon = VRController::RewardedAdUnit::Common;

}  // namespace

void UIBonification::SetupCurrency(currencyType type, int currency, int rewardMultiplier, BonificationTrigger trigger,
                                   bool videoReward, int index, std::function<void()> onClose)
{
    // The caller's index counts for soft currency only; a hard reward is pinned to the first
    // picture.
    Setup(type, currency, rewardMultiplier, trigger, videoReward, type == currencyType::hardCurrency ? 0 : index,
          std::move(onClose));
}

// `pictureIndex` picks the currency's picture: the soft pack's for a soft reward, the first hard pack's for a hard
// one, the pack's place in the store order after a purchase.
void UIBonification::Setup(currencyType type, int currency, int rewardMultiplier, BonificationTrigger trigger,
                           bool videoReward, int pictureIndex, std::function<void()> onClose)
{
    isVideoReward = videoReward;
    // Close switches these off, and the same popup may be set up again for another reward.
    for (const Ref<Button>& each : buttons)
        if (each) each->SetInteractable(true);
    const bool vip = trigger == BonificationTrigger::VIP_daily_Reward;
    if (GameObject* label = vipLabel.get()) label->SetActive(vip);
    if (GameObject* text = vipText.get()) text->SetActive(vip);
    currentOnCloseCallback = std::move(onClose);
    currencyGain = currency;
    rewardedMultiplier = rewardMultiplier;
    SetupButtons(currency, rewardMultiplier);
    ShowTitle(trigger);
    ShowCurrency(type, pictureIndex);
    ShowVideoTokens();
    if (audioEvent) StartRoutine(PlaySoundDelayed());
}

// The balance of the currency with its picture and particle colour; the balance before the gain and the gain shown.
void UIBonification::ShowCurrency(currencyType type, int pictureIndex)
{
    const bool hard = type == currencyType::hardCurrency;
    cur_currency = Balance(type);
    ShowPicture(hard ? packImagesHard : packImages, pictureIndex);
    ColourParticles(hard ? hardColor : currencyColor);
    // A balance of 1250 with a gain of 250 opens on 1000 and ends on 1250; crediting after the
    // set-up would show both figures too low by the gain.
    cur_currency_before = cur_currency - currencyGain;
    if (lbCreditCountText) lbCreditCountText->SetText(DAREdovu::Utils::Conversor::GetNumericFormat(cur_currency_before));
    if (lbBonificationText) lbBonificationText->SetText(DAREdovu::Utils::Conversor::GetNumericFormat(currencyGain));
}

// The reward source's own title, or the layout's general one for a source without it.
void UIBonification::ShowTitle(BonificationTrigger trigger)
{
    LocalizationItem* title = lbTitle ? lbTitle->GetComponent<LocalizationItem>() : nullptr;
    if (!title) return;
    const std::string key = LocalizationLabelID(trigger);
    title->key = key.empty() ? defaultTitleKey : key;
    title->UpdateText();
}

// An index outside the list (a product the store order does not place) shows the currency's first picture, never
// the other currency's picture left from an earlier use.
void UIBonification::ShowPicture(const std::vector<std::shared_ptr<Sprite>>& pictures, int index)
{
    if (!spCreditImage || pictures.empty()) return;
    // Of four pictures, 2 picks the third, while 4 and -1 (which SetupIAP can pass without remote
    // data) pick the first.
    const bool placed = index >= 0 && static_cast<std::size_t>(index) < pictures.size();
    spCreditImage->SetSprite(pictures[placed ? static_cast<std::size_t>(index) : 0]);
}

// Leaves out unset effects, so callers use the pointers unchecked.
std::vector<UIParticleSystemFX*> UIBonification::Particles() const
{
    std::vector<UIParticleSystemFX*> effects;
    for (const Ref<UIParticleSystemFX>& effect : {particlesFX, constantParticles})
        if (UIParticleSystemFX* particles = effect.get()) effects.push_back(particles);
    return effects;
}

void UIBonification::ColourParticles(const ColorOverLifetime& colour)
{
    for (UIParticleSystemFX* particles : Particles()) particles->ApplyColor(colour);
}

// Runs from ConfigurePostShow, so the particles start once the popup has finished appearing.
void UIBonification::OnMainAnimationCompleted()
{
    for (UIParticleSystemFX* particles : Particles()) particles->Play();
}

std::string UIBonification::LocalizationLabelID(BonificationTrigger trigger)
{
    switch (trigger) {
    case BonificationTrigger::Distance_Reward: return "str_currency_obtained_km_reward";
    case BonificationTrigger::Daily_Reward: return "str_currency_obtained_daily_reward";
    case BonificationTrigger::IAP_Purchase: return "str_currency_obtained_iap";
    case BonificationTrigger::Video_Reward: return "str_currency_obtained_video_reward";
    case BonificationTrigger::Challenge_Reward: return "str_currency_obtained_challenge";
    case BonificationTrigger::VIP_daily_Reward: return "str_currency_obtained_vip_daily";
    case BonificationTrigger::Starter_Pack: return "str_currency_obtained_starter_pack";
    // Empty makes ShowTitle fall back to defaultTitleKey.
    default: return "";
    }
}

// Raised before the popup shows and lowered after it hides; the two calls must stay paired, or the
// flag would stay up for a hidden popup.
void UIBonification::SetMissionRewardPad(bool enabled)
{
    if (InputControllerManager* pad = InputControllerManager::instance()) pad->enableMissionReward = enabled;
}

// A video reward shows the video-token balance as it is now; any other hides it.
void UIBonification::ShowVideoTokens()
{
    // Called at the set-up and again after the closing count, when the token balance may have
    // changed.
    UIBonificationSetActive(videoTokenContainer, isVideoReward);
    if (!isVideoReward || !lbVideoTokensCountText) return;
    ManagerPlayerData* players = ManagerPlayerData::instance();
    const PlayerInfo_DAO* record = players ? players->GetDefaultPlayerInfo().playerPersistentData : nullptr;
    lbVideoTokensCountText->SetText(DAREdovu::Utils::Conversor::GetNumericFormat(record ? record->totalVideoCoins() : 0));
}

// A multiplier above 1 offers the claim and x2 buttons, each with its one action; otherwise the single close button.
void UIBonification::SetupButtons(int currency, int multiplier)
{
    // Multipliers 0 and 1 both mean no offer.
    const bool offerVideo = multiplier > 1;
    UIBonificationSetActive(button, !offerVideo);
    UIBonificationSetActive(claimButton, offerVideo);
    UIRewardButtonBonificationX2* x2 = claimx2Button.get();
    if (x2) x2->gameObject().SetActive(offerVideo);
    if (!offerVideo) return;
    if (Button* claim = claimButton ? claimButton->GetComponent<Button>() : nullptr) {
        // A reused popup still carries the handler of its last set-up; without clearing it one tap
        // could act twice.
        claim->onClick.RemoveAllListeners();
        claim->onClick.Add(this, &UIBonification::Close);
    }
    if (!x2) return;
    // The button is given only the extra: 100 at a multiplier of 3 passes 200, since the first 100
    // is already credited.
    x2->Setup(currency * multiplier - currency, std::to_string(multiplier));
    if (Button* press = x2->GetComponent<Button>()) {
        press->onClick.RemoveAllListeners();
        press->onClick.Add(this, &UIBonification::ClickRewardedButton);
    }
}

void UIBonification::SetX2Interactable(bool interactable)
{
    if (Button* press = claimx2Button ? claimx2Button->GetComponent<Button>() : nullptr) press->SetInteractable(interactable);
}

// A video plays only when online with the rewarded unit loaded; its show failure is heard on the unit it plays,
// so a failed video gives the button back.
void UIBonification::ClickRewardedButton()
{
    // A tap that arrives during the closing count must not start a video.
    if (closing) return;
    Refactor::TorvaneAds* ads = Refactor::TorvaneAds::instance();
    const bool online = UIBonificationOnline();
    UIRewardButtonBonificationX2* x2 = claimx2Button.get();
    if (!online || !ads || !ads->IsLoaded(kUIBonificationCommon)) {
        if (x2) x2->NotifyNotReady();
        UINavigationManager* navigation = UINavigationManager::instance();
        UIToastMessage* message = navigation ? navigation->ShowPopUp<UIToastMessage>() : nullptr;
        // Being offline is reported ahead of a missing video, so the no-video text appears only
        // with a connection.
        if (message) message->Setup(online ? kNoVideoKey : kNoInternetKey, kMessageSeconds);
        return;
    }
    // Clearing first keeps a retry after a failed video from leaving earlier registrations beside
    // the new ones.
    RemoveAdListeners();
    ads->SetListener_OnRewarded(this, &UIBonification::OnRewardedEarned);
    ads->SetListener_OnAdClosed(kUIBonificationRewarded, this, &UIBonification::OnRewardedClosed);
    ads->SetSpecificListener_OnAdFailedToShow(kUIBonificationRewarded, kUIBonificationCommon, this,
                                              &UIBonification::OnRewardedShowFailed, false);
    if (x2) x2->ConsumeIncentivized();
    // Held off until OnRewardedClosed gives it back, so a second tap cannot ask for another video
    // meanwhile.
    SetX2Interactable(false);
}

// Mirrors the registrations in ClickRewardedButton argument for argument; a listener added there
// needs its removal here.
void UIBonification::RemoveAdListeners()
{
    Refactor::TorvaneAds* ads = Refactor::TorvaneAds::instance();
    if (!ads) return;
    ads->RemoveListener_OnRewarded(this, &UIBonification::OnRewardedEarned);
    ads->RemoveListener_OnAdClosed(kUIBonificationRewarded, this, &UIBonification::OnRewardedClosed);
    ads->RemoveSpecificListener_OnAdFailedToShow(kUIBonificationRewarded, kUIBonificationCommon, this,
                                                 &UIBonification::OnRewardedShowFailed, false);
}

void UIBonification::OnRewardedEarned()
{
    if (Refactor::TorvaneAds* ads = Refactor::TorvaneAds::instance())
        ads->RemoveListener_OnRewarded(this, &UIBonification::OnRewardedEarned);
    // The difference must be taken before currencyGain is overwritten, or it would come out as 0.
    // The base gain is already credited, so a total of 200 on a gain of 100 adds 100.
    const int extra = GetCurrentCurrencyReward() - currencyGain;
    currencyGain = GetCurrentCurrencyReward();
    ManagerPlayerData* players = ManagerPlayerData::instance();
    if (players && players->profilePlayerInfo)
        players->profilePlayerInfo->AddCurrency(extra, PlayerInfo::CurrencyInputSource::mission_complete_rewarded);
    // Close picks its sound from the raised currencyGain. The closed listener is left on; when it
    // fires it removes the rest and, if the popup is still closing, leaves x2 off.
    Close();
}

// The video went without paying: the x2 button takes taps again, unless the popup is already closing.
void UIBonification::OnRewardedClosed()
{
    RemoveAdListeners();
    if (!closing) SetX2Interactable(true);
}

void UIBonification::OnRewardedShowFailed(const AdError&) { OnRewardedClosed(); }

Routine UIBonification::PlaySoundDelayed()
{
    // Real time, so the sound also comes while the game is paused; the panel is looked up again
    // after the wait because it may be gone.
    co_await WaitForSecondsRealtime{kSoundDelaySeconds};
    if (UI_AudioEvent_Panel* sound = audioEvent.get()) sound->ReproduceUISoundEffect();
}

void UIBonification::ConfigurePreShow(PopUpCallback callback)
{
    // CloseRoutine restores the bars, so a way of closing that skips it must call RestoreTopBars
    // itself.
    if (UINavigationManager* navigation = UINavigationManager::instance()) navigation->CloseAllTopBars();
    closing = false;
    for (const Ref<Button>& each : buttons)
        if (each) each->SetInteractable(true);
    SetMissionRewardPad(true);
    NavPopUp::ConfigurePreShow(std::move(callback));
}

void UIBonification::ConfigurePostShow(PopUpCallback callback)
{
    // The show animation may outlast the popup, so the lambda holds a Ref and tests it; the
    // caller's callback is answered either way.
    const Ref<UIBonification> self(*this);
    NavPopUp::ConfigurePostShow([self, answer = std::move(callback)](NavPopUp* popUp) {
        if (self) self->OnMainAnimationCompleted();
        if (answer) answer(popUp);
    });
}

// The gamepad lets go of the popup before the close action runs, so a popup that action opens keeps the pad.
void UIBonification::ConfigurePostHide(PopUpCallback callback)
{
    for (UIParticleSystemFX* particles : Particles()) particles->Stop();
    closing = false;
    SetMissionRewardPad(false);
    if (UINavigationManager* navigation = UINavigationManager::instance()) navigation->ForceUnstackScreen<UIBlankScreen>();
    NavPopUp::ConfigurePostHide(std::move(callback));
    OnCloseBonificationPopUp.Raise();
    // The action is taken out and cleared before it runs: it can set this same popup up again, and
    // clearing afterwards would wipe the new action.
    std::function<void()> onClose = std::move(currentOnCloseCallback);
    currentOnCloseCallback = nullptr;
    if (onClose) onClose();
}

// The pictures follow the item's place in the store order. Any product other than a currency pack or the starter
// pack gains nothing and shows the soft balance as it is now.
void UIBonification::SetupIAP(StoreItem item, BonificationTrigger trigger)
{
    InAppsManager* store = InAppsManager::instance();
    const InApp* inApp = store ? store->GetInappByItemID(item) : nullptr;
    const RemoteConfig* config = RemoteConfig::instance();
    const RemoteData* data = config ? config->inGameData.get() : nullptr;
    const int place = data ? data->abtest_shop_order.GetStoreItemNaturalPosition(item) : -1;
    // The concrete type decides the gain: a currency pack pays hard currency, a starter pack soft.
    // An item the catalogue lacks gives a null pointer, both casts stay null, and the popup shows
    // a gain of 0.
    const auto* pack = dynamic_cast<const InAppCurrency*>(inApp);
    const auto* starter = dynamic_cast<const InAppStarterPack*>(inApp);
    Setup(pack ? currencyType::hardCurrency : currencyType::softCurrency,
          pack ? pack->reward : (starter ? starter->softCurrency : 0), 1, trigger, false, pack || starter ? place : 0,
          nullptr);
}

std::optional<UI_SOUND_TYPE> UIBonification::CurrencySound(int gain)
{
    // The bounds are exclusive: 901 is high, 900 medium, 100 low, and a gain of 1 or less is
    // silent.
    if (gain > 900) return UI_SOUND_TYPE::SFX_Currency_High;
    if (gain > 100) return UI_SOUND_TYPE::SFX_Currency_Medium;
    if (gain > 1) return UI_SOUND_TYPE::SFX_Currency_Low;
    return std::nullopt;
}

void UIBonification::SetupCurrencyDelayed(currencyType type, int currency, int rewardMultiplier,
                                          BonificationTrigger trigger, bool videoReward, int index,
                                          std::function<void()> onClose)
{
    // The close action is moved into the routine, which keeps it until the popup shows.
    StartRoutine(ShowDelayed(type, currency, rewardMultiplier, trigger, videoReward, index, std::move(onClose)));
}

Routine UIBonification::ShowDelayed(currencyType type, int currency, int rewardMultiplier, BonificationTrigger trigger,
                                    bool videoReward, int index, std::function<void()> onClose)
{
    // Game time, unlike the other waits here, so a pause holds the popup back.
    co_await WaitForSeconds{kDelayedShowSeconds};
    UINavigationManager* navigation = UINavigationManager::instance();
    // Without navigation the routine ends here and onClose is not called.
    if (!navigation) co_return;
    navigation->ShowPopUp(this);
    SetupCurrency(type, currency, rewardMultiplier, trigger, videoReward, index, std::move(onClose));
}

void UIBonification::Close()
{
    if (closing) return;
    // Set first, so a second tap during the count returns at once and starts no second routine.
    closing = true;
    for (const Ref<Button>& each : buttons)
        if (each) each->SetInteractable(false);
    for (UIParticleSystemFX* particles : Particles()) particles->ApplyGravity();
    if (const std::optional<UI_SOUND_TYPE> sound = CurrencySound(currencyGain)) ZUNO::UI::PlayUISound(*sound);
    StartRoutine(CloseRoutine());
}

// A gain counts the balance up with an out-circular ease over real time, so a paused game does not hold it; the
// count ends at the balance read at the set-up.
Routine UIBonification::CloseRoutine()
{
    // With nothing gained there is nothing to count or wait for, and the popup goes straight to
    // hiding.
    if (currencyGain > 0) {
        const int from = cur_currency_before;
        const double start = engine().time().realtimeSinceStartup();
        for (;;) {
            const double elapsed = engine().time().realtimeSinceStartup() - start;
            // Capped at 1 so the last step lands on cur_currency and ends the loop, even after a
            // long frame.
            const float t = std::min(1.0f, static_cast<float>(elapsed) / kCountUpSeconds);
            const float eased = EaseValue(Ease::OutCirc, t);
            // From 1000 to 1250 at t = 0.5 the ease gives about 0.866, so 250 * 0.866 rounds to
            // 217 and the label shows 1217.
            const int shown = from + static_cast<int>(std::lround(eased * static_cast<float>(cur_currency - from)));
            if (lbCreditCountText) lbCreditCountText->SetText(DAREdovu::Utils::Conversor::GetNumericFormat(shown));
            if (t >= 1.0f) break;
            co_await NextFrame{};
        }
        co_await WaitForSecondsRealtime{kAfterCountSeconds};
    }
    if (lbCreditCountText) lbCreditCountText->SetText(DAREdovu::Utils::Conversor::GetNumericFormat(cur_currency));
    ShowVideoTokens();
    // Only the flag is released here; the buttons stay off until the popup is next shown or set
    // up.
    closing = false;
    if (UINavigationManager* navigation = UINavigationManager::instance()) navigation->RestoreTopBars();
    ClosePopup();
}
