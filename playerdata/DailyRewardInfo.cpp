/*
 * Runs one day's entry of the daily reward: it picks what the day pays, decides whether it can be
 * claimed and hands it over. The state lives in a record inside a wrapper that GetSavedGame
 * fetches or creates; before that, a check gives Blocked and a claim pays nothing. SetAsUnlockable
 * makes the day current, CheckDailyReward opens it once the calendar day differs from the last
 * claim, and Claim pays and closes it. Values of the older save format are read into the same
 * record, with the date check held back until the save system is ready.
 */
#include "playerdata/DailyRewardInfo.h"

#include <charconv>

#include "customization/apply/ManagerCustomization.h"
#include "customization/model/CarInventory.h"
#include "frame/InternetTimeUtility.h"
#include "frame/analytics/ManagerAnalytics.h"
#include "frame/ManagerDebug.h"
#include "frame/assetpacks/ManagerMegaskinsLoader.h"
#include "frame/TimeManager.h"
#include "frame/remote_config/EnumMemberName.h"
#include "frontend/garage/GarageHandOffs.h"
#include "frontend/garage/UIGarage.h"
#include "frontend/garagescene/GarageDummiesReferences.h"
#include "frontend/menu/MainMenuLogic.h"
#include "monetization/store/UIBonification.h"
#include "platform/log.h"
#include "playerdata/CarInfo.h"
#include "playerdata/DailyRewardsInfo_Persistent.h"
#include "playerdata/ManagerCarInfo.h"
#include "playerdata/ManagerPlayerData.h"
#include "playerdata/ManagerRewards.h"
#include "playerdata/ManagerSaveGame.h"
#include "playerdata/PlayerInfo.h"
#include "playerdata/PlayerInfo_DAO.h"
#include "playerdata/ZAV_ObscuredPrefs.h"
#include "ui/navigation/UINavigationManager.h"
#include "vehicle/car/CarStatus.h"

using Customization::CarCustomizationSet;
using Customization::CustomizationModule;
using Customization::ManagerCustomization;

namespace {
constexpr const char* kGarageScreen = "UIGarage";
constexpr const char* kMainMenuScreen = "UIMainMenu";
constexpr const char* kWorkshopScreen = "UIWorkshopNew";

CarInfo* CarOf(CarID car)
{
    ManagerCarInfo* cars = ManagerCarInfo::instance();
    return cars ? cars->GetCarInfoByCarID(car) : nullptr;
}

// Null when the menu, its dummies or the car's own dummy is missing; ClamSkin then gives the skin
// without dressing a model.
CarStatus* DisplayCar(CarID car)
{
    MainMenuLogic* menu = MainMenuLogic::instance();
    GarageDummiesReferences* dummies = menu ? menu->garageDummies.get() : nullptr;
    return dummies ? dummies->GetCarStatusByID(car) : nullptr;
}

CarID CarOfSkin(const std::string& skinID) { return Customization::CarInventory::carInventory().GetCarIDFromSkinID(skinID); }

// Null until the internet time has arrived, so a caller holding a non-null result may read the
// time without asking again.
const InternetTimeUtility* InternetTime()
{
    const TimeManager* clock = TimeManager::instance();
    const InternetTimeUtility* internet = clock ? clock->internetTimeUtiliy.get() : nullptr;
    return internet && internet->HasTimeFromInternet() ? internet : nullptr;
}

// The caller chooses what an unknown time means: Now() passes MinValue, ResetTime() the device's
// clock.
DateTime InternetNowOr(DateTime fallback)
{
    const InternetTimeUtility* internet = InternetTime();
    return internet ? internet->GetTimeFromInternetPlusLocalTimenZone() : fallback;
}

// Only Now() applies this shift. Claim stores Now() as the last claim, so both sides of the later
// date comparison are shifted alike.
DateTime WithDebugOffset(DateTime time)
{
    return ManagerDebug::IsDebugModuleActived(DebugFeatures::Daily) ? time + ManagerDebug::DebugOffsetTime : time;
}

// The time a reset day counts from: the internet time when known, so that a device clock set wrong neither
// opens nor holds back day 1; the device's clock before the internet time has arrived.
DateTime ResetTime() { return InternetNowOr(DateTime::Now()); }
}  // namespace

DailyRewardInfo::DailyRewardInfo(RewardType type, const ABTest_daily_reward::Daily_reward_Item& row,
                                 std::optional<DaylyReward_Option> first, std::optional<DaylyReward_Option> second)
    : RewardsInfo(type, row.save_reward_id), day(row.day), option1(std::move(first)), option2(std::move(second))
{
}

// A bad value comes back as a message for the caller, while an unknown type is logged here and
// comes back with neither option nor message.
DailyRewardInfo::OptionParse DailyRewardInfo::ParseOption(std::string_view typeText, std::string_view valueText,
                                                          Logger& log)
{
    const std::optional<DailyReward_OptionType> type = ParseEnum<DailyReward_OptionType>(typeText);
    if (!type) {
        log.Error("Error parsing daily reward type: " + std::string(typeText));
        return {};
    }
    DaylyReward_Option option;
    option.type = *type;
    switch (*type) {
    case DailyReward_OptionType::car: {
        const std::optional<CarID> car = ParseMemberName<CarID>(valueText);
        if (!car) return {std::nullopt, "'" + std::string(valueText) + "' names no car"};
        option.carID = *car;
        return {option, {}};
    }
    case DailyReward_OptionType::skin:
        option.skinID = std::string(valueText);
        return {option, {}};
    case DailyReward_OptionType::currency_soft:
    case DailyReward_OptionType::currency_hard:
    case DailyReward_OptionType::ticket: {
        const char* end = valueText.data() + valueText.size();
        const auto [stop, error] = std::from_chars(valueText.data(), end, option.currency);
        // from_chars succeeds on a leading number and just stops there, so the end has to be
        // checked too: "50x" stops at the x and is refused, and "+50" is an error from the start.
        if (valueText.empty() || error != std::errc{} || stop != end)
            return {std::nullopt, "'" + std::string(valueText) + "' is no amount"};
        return {option, {}};
    }
    default:
        return {};   // None, or a number outside the members
    }
}

// With no internet time and no debug offset this is MinValue, which CheckDailyReward takes as not
// known yet.
DateTime DailyRewardInfo::Now() { return WithDebugOffset(InternetNowOr(DateTime::MinValue())); }

// Reads the game clock's current time without asking whether the internet time has arrived, unlike
// Now().
DateTime DailyRewardInfo::GetTimeFromInternet()
{
    const TimeManager* clock = TimeManager::instance();
    return clock ? clock->currentDateTime() : DateTime::MinValue();
}

bool DailyRewardInfo::HasInternetTime() { return InternetTime() != nullptr; }

// A car still waiting to be claimed counts as had, so the second option is paid instead of
// offering the same car again.
bool DailyRewardInfo::IsCarHad(CarID car)
{
    const CarInfo* info = CarOf(car);
    return info && (info->IsOwned() || info->IsReadyToClaim());
}

// The car must be owned, not merely ready to claim, and must lack the skin. A skin whose car is
// not found is not givable.
bool DailyRewardInfo::IsSkinGivable(const std::string& skinID)
{
    const CarInfo* car = CarOf(CarOfSkin(skinID));
    return car && car->IsOwned() && !car->IsSkinPurchased(skinID);
}

DailyRewardInfo::~DailyRewardInfo()
{
    // The handler may still be registered if the save system never became ready, and it must not
    // be called on a destroyed object.
    ManagerSaveGame::Post_SaveGameSystemReady.Remove(this, &DailyRewardInfo::SetDirty_LoadFromLegacy4);
}

void DailyRewardInfo::GetSavedGame()
{
    ManagerSaveGame* manager = ManagerSaveGame::instance();
    wrapper = manager ? manager->GetPersistentByID<DailyRewardsInfo_Persistent>(rewardID) : nullptr;
    // A wrapper is made even without a save manager, so persistentData() is non-null from here on.
    if (!wrapper) {
        wrapper = std::make_shared<DailyRewardsInfo_Persistent>(rewardID);
        wrapper->DAO.SetReadyToClaim(false);
        wrapper->DAO.rewardType = RewardType::daily;
        wrapper->DAO.SetDay(day);
        wrapper->DAO._dailyFirstTime = true;
        if (manager) manager->Add_PersistentData(wrapper);
    }
    // Comes last because the legacy load writes into the record prepared above.
    if (TakeOverOnce<DailyRewardInfo_DAO>(*wrapper, std::to_string(rewardID))) LoadLegacy4SavedData();
}

DailyRewardInfo_DAO* DailyRewardInfo::persistentData() const { return wrapper ? &wrapper->DAO : nullptr; }

void DailyRewardInfo::InitializeCurrentRewardPrice()
{
    // The first option wins unless the player has no use for it. With an owned car first and 100
    // soft currency second, the price is the 100. When the second is missing as well, the price
    // stays empty and Claim falls back to a default option.
    currentRewardPrice = option1 ? option1 : option2;
    if (!option1) return;
    if (option1->type == DailyReward_OptionType::car) {
        if (IsCarHad(option1->carID)) currentRewardPrice = option2;
        return;
    }
    if (option1->type == DailyReward_OptionType::skin && !IsSkinGivable(option1->skinID)) currentRewardPrice = option2;
}

DailyRewardStatus DailyRewardInfo::CheckDailyReward()
{
    DailyRewardInfo_DAO* record = persistentData();
    if (!record) return DailyRewardStatus::Blocked;
    const DateTime now = Now();
    // While the time is unknown or the check is held back, the stored status is returned
    // unchanged.
    if (now <= DateTime::MinValue() || !checkCondition) return record->dailyRewardStatus();
    if (!record->currentDailyReward()) return record->dailyRewardStatus();
    // The comparison is by calendar day, not by 24 hours passed: a claim at 23:50 blocks until
    // midnight, and a check at 00:05 opens the reward. skipTimeCondition bypasses it.
    if (!record->skipTimeCondition() && record->lastClaimed().DayOfYear() == now.DayOfYear()) {
        record->SetDailyRewardStatus(DailyRewardStatus::Blocked);
        return DailyRewardStatus::Blocked;
    }
    record->SetDailyRewardStatus(DailyRewardStatus::ReadyToClaim);
    record->SetReadyToClaim(true);
    return DailyRewardStatus::ReadyToClaim;
}

// Looks at the stored status and not at the clock, so CheckDailyReward or SetAsUnlockable(true)
// must have opened the day before.
bool DailyRewardInfo::CanBeClaimed() const
{
    const DailyRewardInfo_DAO* record = persistentData();
    return record && record->currentDailyReward() && record->dailyRewardStatus() == DailyRewardStatus::ReadyToClaim;
}

void DailyRewardInfo::Claim(bool doubleRewardAsked)
{
    doubleReward = doubleRewardAsked;
    DailyRewardInfo_DAO* record = persistentData();
    if (!record || !CanBeClaimed()) return;
    ManagerRewards* rewards = ManagerRewards::instance();
    // The day counter is advanced on the record that FirstDailyRecord gives, whichever day is
    // being claimed.
    if (DailyRewardInfo_DAO* first = rewards ? rewards->FirstDailyRecord() : nullptr)
        first->SetCurrentDailyDay(first->currentDailyDay() + 1);
    // A price chosen earlier is kept; it is worked out here only when there is none.
    if (!currentRewardPrice) InitializeCurrentRewardPrice();
    const DaylyReward_Option price = currentRewardPrice.value_or(DaylyReward_Option{});
    switch (price.type) {
    case DailyReward_OptionType::car: GrantCar(price.carID); break;
    case DailyReward_OptionType::skin:
        ClamSkin(price.skinID);
        ShowSkin(price.skinID);
        break;
    case DailyReward_OptionType::currency_soft:
    case DailyReward_OptionType::currency_hard: GrantCurrency(price); break;
    default: break;   // a ticket grants nothing yet
    }
    record->SetDailyRewardStatus(DailyRewardStatus::AlreadyClaimed);
    record->SetCurrentDailyReward(false);
    // Taken from Now(), the same source CheckDailyReward compares with, so a claim blocks the rest
    // of that day.
    record->SetLastClaimed(Now());
    if (rewards) rewards->DailyRewardClaimed(day, price.currency, price.carID);
    record->SetSkipTimeCondition(false);
    // By now the day is no longer current, so CanBeClaimed() is false and a listener that claims
    // again gets nothing. The ready flag is cleared only after the listeners have run.
    OnRewardClaimed.Raise(rewardType);
    record->SetReadyToClaim(false);
    ManagerAnalytics::FirePopUpClicked("daily_reward");
}

void DailyRewardInfo::GrantCar(CarID car)
{
    // The car is not made owned here, only ready to claim with the daily reward as the reason; the
    // garage then opens with it selected.
    if (CarInfo* info = CarOf(car); info && info->carPersistentData)
        info->carPersistentData->SetReadyToClaim(true, CarInfo_DAO::UnlockReason::daily_reward);
    ManagerAnalytics::FireCarUnlocked(car, CarUnlockedBy_Original::daily_reward);
    UINavigationManager* navigation = UINavigationManager::instance();
    if (navigation) navigation->CloseLastPopUp();
    if (MainMenuLogic* menu = MainMenuLogic::instance()) menu->SetSelectedCar(car, false);
    if (navigation) navigation->ShowScreen(kGarageScreen);
}

void DailyRewardInfo::GrantCurrency(const DaylyReward_Option& option)
{
    // The popup gets the amount already doubled along with the flag: an option of 50 arrives as
    // 100 with doubleReward true.
    const int amount = doubleReward ? option.currency * 2 : option.currency;
    const bool soft = option.type == DailyReward_OptionType::currency_soft;
    if (ManagerPlayerData* playerData = ManagerPlayerData::instance()) {
        PlayerInfo& profile = *playerData->profilePlayerInfo;
        if (soft) profile.AddCurrency(amount, PlayerInfo::CurrencyInputSource::daily_reward);
        else profile.AddHardCurrency(amount, PlayerInfo::CurrencyInputSource::daily_reward);
    }
    UINavigationManager* navigation = UINavigationManager::instance();
    UIBonification* popup = navigation ? navigation->ShowPopUp<UIBonification>() : nullptr;
    if (!popup) return;
    popup->SetupCurrency(soft ? UIBonification::currencyType::softCurrency : UIBonification::currencyType::hardCurrency,
                         amount, 1, UIBonification::BonificationTrigger::Daily_Reward, doubleReward, 0, nullptr);
}

// Only the skin slot is chosen: the car's other kinds go back to their defaults.
void DailyRewardInfo::ClamSkin(const std::string& skinID)
{
    // The bundle is requested before the skin is given and applied, and only when it is not ready
    // yet.
    if (!ManagerMegaskinsLoader::IsMegaskinBundleReady(skinID)) {
        if (ManagerMegaskinsLoader* loader = ManagerMegaskinsLoader::instance()) loader->LoadMegaskinBundle(skinID, false);
    }
    const CarID car = CarOfSkin(skinID);
    // Given before the display car is looked up, so the player receives the skin even when no
    // model is there to wear it.
    if (CarInfo* info = CarOf(car)) info->ForceAddSkin(skinID);
    CarCustomizationSet set;
    set[CustomizationModule::SKIN] = skinID;
    CarStatus* display = DisplayCar(car);
    ManagerCustomization* customization = ManagerCustomization::instance();
    if (!display || !customization) return;
    customization->SaveDataNoCallback(*display, set);
    customization->ApplyCustomizationToCar(*display, set, true);
}

void DailyRewardInfo::ShowSkin(const std::string& skinID)
{
    const CarID car = CarOfSkin(skinID);
    MainMenuLogic* menu = MainMenuLogic::instance();
    const CarStatus* shown = menu ? menu->currentSelectedCar() : nullptr;
    // A car that is already shown is not selected again. Otherwise the choice goes into the
    // profile record as well as the menu.
    if (menu && (!shown || shown->carID != car)) {
        if (PlayerInfo_DAO* profile = ManagerPlayerData::ProfileRecord()) profile->SetSelectedCar(car);
        menu->SetSelectedCar(car, false);
    }
    UINavigationManager* navigation = UINavigationManager::instance();
    if (navigation) navigation->CloseLastPopUp();
    // The workshop opens only when it is on for this car; the pending thumbnail below is added
    // either way.
    if (navigation && GarageHandOffs::WorkshopOn(car)) {
        navigation->ShowScreenWithPrevious(kWorkshopScreen, true,
                                           {navigation->GetScreen(kMainMenuScreen), navigation->GetScreen(kGarageScreen)});
    }
    UIGarage::AddPendingThumbnail(car);
}

void DailyRewardInfo::ResetDailyReward()
{
    DailyRewardInfo_DAO* record = persistentData();
    if (!record) return;
    record->SetCurrentDailyReward(false);
    // Stamping the present time means that a later SetAsUnlockable(false) on the same day has to
    // wait for the next calendar day.
    record->SetLastClaimed(ResetTime());
    record->SetSkipTimeCondition(false);
    record->SetDailyRewardStatus(DailyRewardStatus::Blocked);
}

void DailyRewardInfo::SetAsUnlockable(bool skipTimeCondition)
{
    DailyRewardInfo_DAO* record = persistentData();
    if (!record) return;
    record->SetCurrentDailyReward(true);
    record->SetSkipTimeCondition(skipTimeCondition);
    // Without the skip the day becomes current but stays Blocked until CheckDailyReward opens it
    // by date; with it, the day can be claimed at once.
    record->SetDailyRewardStatus(skipTimeCondition ? DailyRewardStatus::ReadyToClaim : DailyRewardStatus::Blocked);
}

// Judges a last claim from the old preferences directly, without reading or changing the record.
DailyRewardStatus DailyRewardInfo::CheckDailyReward_PlayerPref(const DateTime& lastClaim) const
{
    return lastClaim.DayOfYear() == GetTimeFromInternet().DayOfYear() ? DailyRewardStatus::Blocked
                                                                      : DailyRewardStatus::ReadyToClaim;
}

// Goes further than ResetDailyReward: type, day number and ready flag are rewritten too, so
// nothing of the earlier record's claim state remains.
void DailyRewardInfo::ResetRecord(DailyRewardInfo_DAO& record) const
{
    record.SetReadyToClaim(false);
    record.rewardType = RewardType::daily;
    record.SetDay(day);
    record.SetCurrentDailyReward(false);
    record.SetLastClaimed(ResetTime());
    record.SetSkipTimeCondition(false);
    record.SetDailyRewardStatus(DailyRewardStatus::Blocked);
}

// The old version kept only the last claimed day and its time: the day after it is the one offered next.
void DailyRewardInfo::LoadLegacy4SavedData()
{
    DailyRewardInfo_DAO* record = persistentData();
    if (!record) return;
    // Keeps CheckDailyReward from changing the values taken over here; SetDirty_LoadFromLegacy4
    // turns the check on again.
    checkCondition = false;
    ResetRecord(*record);
    if (ZAV_ObscuredPrefs::HasKey("keyDailyRewardDay") && ZAV_ObscuredPrefs::HasKey("keyLastDailyRewardClaimed")) {
        // With a stored day of 3, next is 4: days 1 to 3 become AlreadyClaimed, day 4 gets the old
        // claim time, and day 5 stays as ResetRecord left it.
        const int next = ZAV_ObscuredPrefs::GetInt("keyDailyRewardDay", true, 0) + 1;
        if (day == next) {
            const DateTime last(ZAV_ObscuredPrefs::GetLong("keyLastDailyRewardClaimed", true));
            record->SetLastClaimed(last);
            // Only the current flag is set; the status remains Blocked until CheckDailyReward
            // opens the day.
            if (CheckDailyReward_PlayerPref(last) == DailyRewardStatus::ReadyToClaim) record->SetCurrentDailyReward(true);
        } else if (day < next) {
            record->SetDailyRewardStatus(DailyRewardStatus::AlreadyClaimed);
        }
    } else if (day == 1) {
        // With no old claim stored, day 1 opens at once. The time condition has to be skipped
        // because ResetRecord has just stamped the present day as the last claim, which would
        // block it.
        record->SetCurrentDailyReward(true);
        record->SetReadyToClaim(true);
        record->SetSkipTimeCondition(true);
        record->SetDailyRewardStatus(DailyRewardStatus::ReadyToClaim);
    }
    // Removing first keeps the handler registered once even when the load runs again.
    ManagerSaveGame::Post_SaveGameSystemReady.Remove(this, &DailyRewardInfo::SetDirty_LoadFromLegacy4);
    ManagerSaveGame::Post_SaveGameSystemReady.Add(this, &DailyRewardInfo::SetDirty_LoadFromLegacy4);
}

void DailyRewardInfo::SetDirty_LoadFromLegacy4()
{
    ManagerSaveGame::Post_SaveGameSystemReady.Remove(this, &DailyRewardInfo::SetDirty_LoadFromLegacy4);
    DailyRewardInfo_DAO* record = persistentData();
    // Marked so that the values taken over are written at the next save.
    if (record) record->SetDirty(true);
    if (record && record->dailyRewardStatus() == DailyRewardStatus::MustReset) {
        if (ManagerRewards* rewards = ManagerRewards::instance()) rewards->ResetDailyReward(true);
    }
    // Switched on last, after a reset that MustReset may have asked for.
    checkCondition = true;
}
