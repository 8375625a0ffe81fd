#include "monetization/store/UIBonification.h"

#include "frame/Conversor.h"
#include "monetization/store/InAppCurrency.h"
#include "monetization/store/InAppStarterPack.h"
#include "monetization/store/InAppsManager.h"
#include "ui/navigation/UINavigationManager.h"
#include "ui/widgets/UISound.h"
#include "playerdata/ManagerPlayerData.h"
#include "playerdata/PlayerInfo.h"
#include "playerdata/PlayerInfo_DAO.h"

namespace {

int Balance(UIBonification::currencyType type)
{
    ManagerPlayerData* players = ManagerPlayerData::instance();
    PlayerInfo_DAO* record = players ? players->GetDefaultPlayerInfo().playerPersistentData : nullptr;
    if (!record) return 0;
    return type == UIBonification::currencyType::hardCurrency ? record->totalHardCurrency() : record->totalSoftCurrency();
}

}  // namespace

void UIBonification::SetupCurrency(currencyType type, int currency, int rewardMultiplier, BonificationTrigger trigger,
                                   bool videoReward, int, std::function<void()> onClose)
{
    isVideoReward = videoReward;
    for (const Ref<Button>& button : buttons)
        if (button) button->SetInteractable(true);
    const bool vip = trigger == BonificationTrigger::VIP_daily_Reward;
    if (GameObject* label = vipLabel.get()) label->SetActive(vip);
    if (GameObject* text = vipText.get()) text->SetActive(vip);
    currentOnCloseCallback = std::move(onClose);
    currencyGain = currency;
    rewardedMultiplier = rewardMultiplier;
    cur_currency = Balance(type);
    cur_currency_before = cur_currency - currencyGain;
    if (lbCreditCountText) lbCreditCountText->SetText(DAREdovu::Utils::Conversor::GetNumericFormat(cur_currency_before));
    if (lbBonificationText) lbBonificationText->SetText(DAREdovu::Utils::Conversor::GetNumericFormat(currencyGain));
    if (audioEvent) StartRoutine(PlaySoundDelayed());
}

Routine UIBonification::PlaySoundDelayed()
{
    co_await WaitForSecondsRealtime{kSoundDelaySeconds};
    if (UI_AudioEvent_Panel* sound = audioEvent.get()) sound->ReproduceUISoundEffect();
}

void UIBonification::ConfigurePreShow(PopUpCallback callback)
{
    closing = false;
    for (const Ref<Button>& button : buttons)
        if (button) button->SetInteractable(true);
    NavPopUp::ConfigurePreShow(std::move(callback));
}

void UIBonification::ConfigurePostHide(PopUpCallback callback)
{
    closing = false;
    NavPopUp::ConfigurePostHide(std::move(callback));
    std::function<void()> onClose = std::move(currentOnCloseCallback);
    currentOnCloseCallback = nullptr;
    if (onClose) onClose();
    OnCloseBonificationPopUp.Raise();
}

void UIBonification::SetupIAP(StoreItem item, BonificationTrigger trigger)
{
    InAppsManager* store = InAppsManager::instance();
    const InApp* inApp = store ? store->GetInappByItemID(item) : nullptr;
    if (const auto* pack = dynamic_cast<const InAppCurrency*>(inApp)) {
        SetupCurrency(currencyType::hardCurrency, pack->reward, 1, trigger, false, 0, nullptr);
        return;
    }
    const auto* starter = dynamic_cast<const InAppStarterPack*>(inApp);
    SetupCurrency(currencyType::softCurrency, starter ? starter->softCurrency : 0, 1, trigger, false, 0, nullptr);
}

std::optional<UI_SOUND_TYPE> UIBonification::CurrencySound(int gain)
{
    if (gain > 900) return UI_SOUND_TYPE::SFX_Currency_High;
    if (gain > 100) return UI_SOUND_TYPE::SFX_Currency_Medium;
    if (gain > 1) return UI_SOUND_TYPE::SFX_Currency_Low;
    return std::nullopt;
}

void UIBonification::SetupCurrencyDelayed(currencyType type, int currency, int rewardMultiplier,
                                          BonificationTrigger trigger, bool videoReward, int index,
                                          std::function<void()> onClose)
{
    StartRoutine(ShowDelayed(type, currency, rewardMultiplier, trigger, videoReward, index, std::move(onClose)));
}

Routine UIBonification::ShowDelayed(currencyType type, int currency, int rewardMultiplier, BonificationTrigger trigger,
                                    bool videoReward, int index, std::function<void()> onClose)
{
    co_await WaitForSeconds{kDelayedShowSeconds};
    UINavigationManager* navigation = UINavigationManager::instance();
    if (!navigation) co_return;
    navigation->ShowPopUp(this);
    SetupCurrency(type, currency, rewardMultiplier, trigger, videoReward, index, std::move(onClose));
}

void UIBonification::Close()
{
    if (closing) return;
    closing = true;
    for (const Ref<Button>& button : buttons)
        if (button) button->SetInteractable(false);
    if (closeParticles) closeParticles->Play();
    if (const std::optional<UI_SOUND_TYPE> sound = CurrencySound(currencyGain)) ZUNO::UI::PlayUISound(*sound);
    ClosePopup();
}
