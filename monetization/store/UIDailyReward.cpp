/*
 * Runs the daily-reward popup around one piece of state, the current card: the one that can be
 * claimed, or null. Building the cards, a status change and a claim all end in
 * SetCurrentDailyReward, which sets the buttons and the Back permission together. Two shared
 * events are joined before showing. The status event is dropped when hiding starts, the reward
 * popup's close event when it fires or once hiding has ended. OnDisable drops both, for a popup
 * switched off without the usual hide.
 */
#include "monetization/store/UIDailyReward.h"

#include <exception>
#include <string>

#include "frame/ManagerErrors.h"

#include "monetization/store/ManagerPopups.h"
#include "monetization/store/PopupBehaviour.h"
#include "monetization/store/UIBonification.h"
#include "monetization/store/UIDailyRewardElement.h"
#include "monetization/ads/UIRewardButtonDailyX2.h"
#include "playerdata/DailyRewardInfo.h"
#include "playerdata/DailyRewardInfo_DAO.h"
#include "playerdata/ManagerRewards.h"
#include "playerdata/ManagerSaveGame.h"
#include "ui/animation/TopbarTitle.h"
#include "ui/navigation/UINavigationManager.h"
#include "ui/widgets/UIUtils.h"

namespace {
void SetActive(const Ref<GameObject>& object, bool on)
{
    if (GameObject* present = object.get()) present->SetActive(on);
}

// Also false when the card, its day or its option is missing. UpdateClaimButtons therefore asks
// HasOption first; otherwise an empty card would pass for a car day and show the car button.
bool IsCurrencyDay(const UIDailyRewardElement* card)
{
    const DailyRewardInfo* day = card ? card->dailyRewardInfo : nullptr;
    if (!day || !day->currentRewardPrice) return false;
    const DailyReward_OptionType type = day->currentRewardPrice->type;
    return type == DailyReward_OptionType::currency_soft || type == DailyReward_OptionType::currency_hard;
}

bool HasOption(const UIDailyRewardElement* card)
{
    return card && card->dailyRewardInfo && card->dailyRewardInfo->currentRewardPrice;
}
}  // namespace

void UIDailyReward::Setup()
{
    TopbarTitle::_UpdateTitle(ZUNO::UI::UIUtils::LocalizedText(kTitleKey));
}

void UIDailyReward::ConfigurePreShow(PopUpCallback callback)
{
    Setup();
    // Hidden until BuildCards has found the claimable card and shows the buttons that fit it.
    SetActive(claimButton, false);
    SetActive(claimButtonX2, false);
    SetActive(claimCarButton, false);
    // Removing before adding keeps one subscription even if the popup is shown again without
    // having been hidden; two would run the check twice per change.
    DailyRewardInfo_DAO::OnDailyRewardStatusChange.Remove(this, &UIDailyReward::CheckDailyRewards);
    DailyRewardInfo_DAO::OnDailyRewardStatusChange.Add(this, &UIDailyReward::CheckDailyRewards);
    // Looked up before BuildCards, because that ends in ShowButtons, which tells the x2 button
    // whether it is visible.
    GameObject* x2 = claimButtonX2.get();
    rewardedButton = x2 ? x2->GetComponent<UIRewardButtonDailyX2>() : nullptr;
    BuildCards();
    UIBonification::OnCloseBonificationPopUp.Remove(this, &UIDailyReward::OnBonificationPopUpClosed);
    UIBonification::OnCloseBonificationPopUp.Add(this, &UIDailyReward::OnBonificationPopUpClosed);
    SetbackButtonAllowed(!current);
    NavPopUp::ConfigurePreShow(std::move(callback));
}

// The layout holds one card per day; the last claimable card becomes the current one.
void UIDailyReward::BuildCards()
{
    dailyRewardItems.clear();
    // True takes in inactive children as well, so a card's place in the list does not depend on
    // which cards are switched on.
    for (UIDailyRewardElement* card : gameObject().GetComponentsInChildren<UIDailyRewardElement>(true))
        dailyRewardItems.emplace_back(card);
    const ManagerRewards* rewards = ManagerRewards::instance();
    UIDailyRewardElement* claimable = nullptr;
    for (std::size_t i = 0; i < dailyRewardItems.size(); ++i) {
        // Cards and days are paired by position alone. With 7 cards and 5 days, the cards at 5 and
        // 6 are initialised with null. The loop runs on after a claimable card is found, since
        // every card needs its initialisation.
        DailyRewardInfo* day = rewards && i < rewards->dailyRewardInfos.size() ? rewards->dailyRewardInfos[i].get() : nullptr;
        if (dailyRewardItems[i]->InitializeDailyRewardItem(day) == DailyRewardStatus::ReadyToClaim)
            claimable = dailyRewardItems[i].get();
    }
    SetCurrentDailyReward(claimable);
}

void UIDailyReward::ConfigurePostShow(PopUpCallback callback)
{
    ManagerPopups* popups = ManagerPopups::instance();
    // Counted once the popup is up, whatever opened it, provided that a rule for daily_reward
    // exists.
    if (PopupBehaviour* rule = popups ? popups->GetPopup(ABTest_popups::PopupType::daily_reward) : nullptr) ++rule->timesShowed;
    NavPopUp::ConfigurePostShow(std::move(callback));
}

void UIDailyReward::ConfigurePreHide(PopUpCallback callback)
{
    if (ManagerPopups* popups = ManagerPopups::instance()) popups->RestartChrono();
    // From here a status change no longer alters the buttons of a popup that is going; the reward
    // popup's close is still heard until the hiding has ended.
    DailyRewardInfo_DAO::OnDailyRewardStatusChange.Remove(this, &UIDailyReward::CheckDailyRewards);
    NavPopUp::ConfigurePreHide(std::move(callback));
}

void UIDailyReward::ConfigurePostHide(PopUpCallback callback)
{
    NavPopUp::ConfigurePostHide(std::move(callback));
    UIBonification::OnCloseBonificationPopUp.Remove(this, &UIDailyReward::OnBonificationPopUpClosed);
}

void UIDailyReward::OnDisable()
{
    StopListening();
}

void UIDailyReward::StopListening()
{
    // After a usual close both are already gone, so this relies on removing an absent handler
    // doing nothing.
    DailyRewardInfo_DAO::OnDailyRewardStatusChange.Remove(this, &UIDailyReward::CheckDailyRewards);
    UIBonification::OnCloseBonificationPopUp.Remove(this, &UIDailyReward::OnBonificationPopUpClosed);
}

UIDailyRewardElement* UIDailyReward::currentDailyReward() const { return current.get(); }

void UIDailyReward::SetCurrentDailyReward(UIDailyRewardElement* card)
{
    current = card;
    UpdateClaimButtons();
    SetbackButtonAllowed(!card);
}

// The plain and the x2 button share one flag. A currency day gives true, false, false; a car day
// false, true, false; no claimable card false, false, true, so the close button appears only when
// there is nothing to claim.
void UIDailyReward::ShowButtons(bool claim, bool car, bool close)
{
    SetActive(claimButton, claim);
    SetActive(claimButtonX2, claim);
    if (UIRewardButtonDailyX2* x2 = rewardedButton.get()) x2->NotifyVisibility(claim);
    SetActive(claimCarButton, car);
    SetActive(closeButton, close);
}

void UIDailyReward::UpdateClaimButtons()
{
    try {
        const UIDailyRewardElement* card = current.get();
        if (!HasOption(card)) {
            ShowButtons(false, false, true);
            return;
        }
        const bool currency = IsCurrencyDay(card);
        ShowButtons(currency, !currency, false);
    } catch (const std::exception& e) {
        // A failure is reported and not passed on, so the popup still finishes opening. The
        // breadcrumb is left before the notification so that the report can include it.
        const ManagerErrors::Metadata metadata = ClaimButtonsDiagnosis(e.what());
        ManagerErrors::BreadcrumbMessage("UpdateClaimButton data", ManagerErrors::BreadcrumbType::Log, &metadata);
        ManagerErrors::Notify(e, ManagerErrors::Severity::Error);
    }
}

// What the layout and the current card held when updating the buttons failed.
ManagerErrors::Metadata UIDailyReward::ClaimButtonsDiagnosis(const std::string& message) const
{
    // With claimButton and closeButton unset the text becomes "[claimButton, closeButton ]", and
    // with nothing unset "[ ]". The entries after it follow the chain from card to day to option
    // and stop at the first null, so the diagnosis does not fail on the very data it describes.
    std::string nulls = "[";
    if (!claimCarButton) nulls += "claimCarButton, ";
    if (!claimButton) nulls += "claimButton, ";
    if (!claimButtonX2) nulls += "claimButtonX2, ";
    if (!closeButton) nulls += "closeButton";
    nulls += " ]";
    const auto said = [](bool value) { return std::string(value ? "True" : "False"); };
    ManagerErrors::Metadata metadata{{"Nulls in references", nulls}};
    const UIDailyRewardElement* card = current.get();
    metadata.emplace_back("currentDailyItem is null?", said(!card));
    const DailyRewardInfo* day = card ? card->dailyRewardInfo : nullptr;
    if (card) metadata.emplace_back("currentDailyItem._dailyRewardInfo is null?", said(!day));
    if (day) metadata.emplace_back("currentDailyItem._dailyRewardInfo.currentRewardPrice is null?", said(!day->currentRewardPrice));
    if (day && day->currentRewardPrice)
        metadata.emplace_back("currentDailyItem._dailyRewardInfo.currentRewardPrice.type",
                              std::string(EnumName(day->currentRewardPrice->type).value_or("?")));
    metadata.emplace_back("e.Message", message);
    return metadata;
}

void UIDailyReward::CheckDailyRewards()
{
    // The first claimable card is taken here, while BuildCards takes the last; the two agree as
    // long as at most one day is claimable at a time.
    current = nullptr;
    for (const Ref<UIDailyRewardElement>& card : dailyRewardItems) {
        if (card && card->GetCurrentRewardState() == DailyRewardStatus::ReadyToClaim) {
            SetCurrentDailyReward(card.get());
            return;
        }
    }
    SetCurrentDailyReward(nullptr);
}

void UIDailyReward::ClaimReward(bool doubleReward)
{
    // Kept in a local, because a status change raised during the claim would run CheckDailyRewards
    // and replace the current card.
    UIDailyRewardElement* card = current.get();
    if (!card) return;
    card->ClaimThisReward(doubleReward);
    // Cleared after the claim, so a second press finds no card and returns at the top. The save
    // comes last and so includes what the claim changed.
    SetCurrentDailyReward(nullptr);
    if (ManagerSaveGame* save = ManagerSaveGame::instance()) save->SaveGame(false);
}

void UIDailyReward::OnBonificationPopUpClosed()
{
    // Answers once per showing. The event comes after the reward popup has hidden, so the last
    // popup is then expected to be this one, and it closes along with the reward.
    UIBonification::OnCloseBonificationPopUp.Remove(this, &UIDailyReward::OnBonificationPopUpClosed);
    if (UINavigationManager* navigation = UINavigationManager::instance()) navigation->CloseLastPopUp();
}
