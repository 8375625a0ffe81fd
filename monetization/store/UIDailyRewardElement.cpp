/*
 * Draws one day card in two stages: InitializeDailyRewardItem fills in the day number and reward
 * from a DailyRewardInfo, then GetCurrentRewardState sets the claim marks, highlight and touch
 * handling from the saved record. The first stage has to come first, because the state reads
 * Blocked until it has run with a day. After that the state can be read again whenever it may have
 * changed. Widget references may be empty, and the code skips those.
 */
#include "monetization/store/UIDailyRewardElement.h"

#include <string>

#include "frame/Conversor.h"
#include "frame/TimeManager.h"
#include "platform/canvas.h"
#include "platform/culture.h"
#include "platform/ui_graphics.h"
#include "platform/ui_text.h"
#include "playerdata/DailyRewardInfo.h"
#include "playerdata/ManagerRewards.h"
#include "ui/widgets/UIUtils.h"

namespace {
std::string Localized(const char* key) { return ZUNO::UI::UIUtils::LocalizedText(key); }

std::string Filled(const char* key, int number)
{
    return FormatComposite(CultureInfo::Invariant(), Localized(key), FormatArg(std::to_string(number)));
}

void SetText(const Ref<Text>& label, const std::string& text)
{
    if (Text* present = label.get()) present->SetText(text);
}

void Show(const Ref<Image>& image, bool on)
{
    if (Image* present = image.get()) present->gameObject().SetActive(on);
}

// A missing TimeManager counts as offline, which in turn makes the card Blocked.
bool Online()
{
    const TimeManager* clock = TimeManager::instance();
    return clock && clock->isInternetAvailable();
}
}  // namespace

// A manager that is already assigned is kept; the shared instance only fills an empty reference.
void UIDailyRewardElement::Awake()
{
    if (!managerRewards) managerRewards = ManagerRewards::instance();
}

// The price is worked out on the day before it is read, and the labels get the plain day number
// first because the state step may replace it with the "today" text. A null day leaves the widgets
// as they were and gives Blocked.
DailyRewardStatus UIDailyRewardElement::InitializeDailyRewardItem(DailyRewardInfo* day)
{
    dailyRewardInfo = day;
    if (!day) return DailyRewardStatus::Blocked;
    day->InitializeCurrentRewardPrice();
    SetText(lbDay, Filled(kDayKey, day->day));
    SetText(lbDayReadyToClaim, Filled(kDayKey, day->day));
    if (isCarReward) ShowDaysRemaining();
    if (const auto& price = day->currentRewardPrice) {
        switch (price->type) {
        case DailyReward_OptionType::currency_soft:
            SetText(lbReward, DAREdovu::Utils::Conversor::GetNumericFormat(price->currency));
            ShowIcons(true, false, false, false);
            break;
        case DailyReward_OptionType::currency_hard:
            SetText(lbReward, std::to_string(price->currency));
            ShowIcons(false, true, false, false);
            break;
        case DailyReward_OptionType::car:
            SetText(lbReward, "");
            ShowIcons(false, false, false, true);
            // The skin case disables this image component, and activating its object would not
            // enable it again, so a card reused for a car has to do so here.
            if (Image* car = rewardCarImage.get()) car->SetEnabled(true);
            break;
        case DailyReward_OptionType::skin:
            SetText(lbReward, "");
            ShowIcons(false, false, true, false);
            if (Image* car = rewardCarImage.get()) car->SetEnabled(false);
            break;
        default: break;   // left as laid out
        }
    }
    TakeTouches(false);
    // Must be set before the call below, which otherwise returns Blocked without touching the
    // widgets.
    isInited = true;
    return GetCurrentRewardState();
}

void UIDailyRewardElement::ShowIcons(bool soft, bool hard, bool skin, bool car)
{
    if (Text* amount = lbReward.get()) amount->gameObject().SetActive(true);
    Show(rewardSoftCurrencyImage, soft);
    Show(rewardHardCurrencyImage, hard);
    Show(rewarSkinImage, skin);
    Show(rewardCarImage, car);
}

std::string UIDailyRewardElement::ComeEveryDayText(int daysLeft) { return Filled(kComeEveryDayKey, daysLeft); }

// With no manager the sentence is filled with 0 days.
void UIDailyRewardElement::ShowDaysRemaining()
{
    const int days = managerRewards ? managerRewards->GetDaysBeforeBigReward() : 0;
    SetText(daysRemainingTextPro, ComeEveryDayText(days));
}

void UIDailyRewardElement::TakeTouches(bool on)
{
    if (CanvasGroup* group = canvasGroup.get()) group->SetBlocksRaycasts(on);
}

// Works from a closed card: touches and highlight go off first, and only ReadyToClaim passes the
// early return and turns them on again. A missing record or no connection gives Blocked, so a day
// claimed earlier shows no claimed marks while offline.
DailyRewardStatus UIDailyRewardElement::GetCurrentRewardState()
{
    if (!isInited || !dailyRewardInfo) return DailyRewardStatus::Blocked;
    const DailyRewardInfo_DAO* record = dailyRewardInfo->persistentData();
    rewardStatus = record && Online() ? record->dailyRewardStatus() : DailyRewardStatus::Blocked;
    if (isCarReward) ShowDaysRemaining();
    TakeTouches(false);
    if (GameObject* highlight = readyToClaimElement.get()) highlight->SetActive(false);
    const bool claimed = rewardStatus == DailyRewardStatus::AlreadyClaimed;
    for (const Ref<GameObject>& mark : claimedElements)
        if (GameObject* present = mark.get()) present->SetActive(claimed);
    if (Image* cover = mask.get()) cover->SetEnabled(claimed);
    if (rewardStatus != DailyRewardStatus::ReadyToClaim) return rewardStatus;
    // Overwrites the day number; InitializeDailyRewardItem is what writes the number back.
    SetText(lbDay, Localized(kTodayKey));
    SetText(lbDayReadyToClaim, Localized(kTodayKey));
    TakeTouches(true);
    if (GameObject* highlight = readyToClaimElement.get()) highlight->SetActive(true);
    if (isCarReward)
        if (Text* days = daysRemainingTextPro.get()) days->gameObject().SetActive(false);
    return rewardStatus;
}

// Passes the claim to the day's data and leaves the card's look alone; the new state shows at the
// next GetCurrentRewardState.
void UIDailyRewardElement::ClaimThisReward(bool doubleReward)
{
    if (dailyRewardInfo) dailyRewardInfo->Claim(doubleReward);
}
