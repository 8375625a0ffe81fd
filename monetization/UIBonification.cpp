/*
 * Fills, shows and closes the popup that presents a currency reward. SetupCurrency stores the
 * amounts and the close callback and writes the two texts; ConfigurePreShow makes the popup
 * closable again. Close locks the buttons and starts the closing, and ConfigurePostHide runs the
 * stored callback once the popup is hidden.
 */
#include "monetization/UIBonification.h"

#include "frame/Conversor.h"
#include "playerdata/ManagerPlayerData.h"
#include "playerdata/PlayerInfo.h"
#include "playerdata/PlayerInfo_DAO.h"

namespace {

// Gives 0 when there is no player manager or no persistent record. A type other than hardCurrency
// reads the soft balance.
int Balance(UIBonification::currencyType type)
{
    ManagerPlayerData* players = ManagerPlayerData::instance();
    PlayerInfo_DAO* record = players ? players->GetDefaultPlayerInfo().playerPersistentData : nullptr;
    if (!record) return 0;
    return type == UIBonification::currencyType::hardCurrency ? record->totalHardCurrency() : record->totalSoftCurrency();
}

}  // namespace

void UIBonification::SetupCurrency(currencyType type, int currency, int rewardMultiplier, BonificationTrigger,
                                   bool videoReward, int, std::function<void()> onClose)
{
    isVideoReward = videoReward;
    for (const Ref<Button>& button : buttons)
        if (button) button->SetInteractable(true);
    currentOnCloseCallback = std::move(onClose);
    currencyGain = currency;
    rewardedMultiplier = rewardMultiplier;
    cur_currency = Balance(type);
    // Assumes the reward has already been credited: with a balance of 500 and a gain of 50, the
    // popup shows 450 as the old balance and 50 as the bonus. The multiplier is stored but not
    // applied to the gain.
    cur_currency_before = cur_currency - currencyGain;
    if (lbCreditCountText) lbCreditCountText->SetText(DAREdovu::Utils::Conversor::GetNumericFormat(cur_currency_before));
    if (lbBonificationText) lbBonificationText->SetText(DAREdovu::Utils::Conversor::GetNumericFormat(currencyGain));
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
    // Moved out and cleared before the call, so it runs once, and a callback that sets this popup
    // up again does not have its new callback wiped afterwards.
    std::function<void()> onClose = std::move(currentOnCloseCallback);
    currentOnCloseCallback = nullptr;
    if (onClose) onClose();
}

void UIBonification::Close()
{
    if (closing) return;
    closing = true;
    for (const Ref<Button>& button : buttons)
        if (button) button->SetInteractable(false);
    if (closeParticles) closeParticles->Play();
    ClosePopup();
}
