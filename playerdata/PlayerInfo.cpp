/*
 * Binds the run-time profile to a saved record and routes currency changes, the selected car and
 * the session counter through it. GetSavedGame must run first: it takes the registered wrapper or
 * makes one, lets values from the older store overwrite it, then sets the record pointer the other
 * methods test. Until then currency calls return false and the car getter gives none. Balance
 * changes write the record before raising their static event, so listeners see the new balance.
 * The session counter is separate: it is cached here and kept in the preferences.
 */
#include "playerdata/PlayerInfo.h"

#include <algorithm>
#include <limits>

#include "frame/Conversor.h"
#include "frame/GameHost.h"
#include "frame/LocalizationManager.h"
#include "frame/remote_config/ABTest_garage_config.h"
#include "platform/engine.h"
#include "platform/prefs.h"
#include "playerdata/CarConfig.h"
#include "playerdata/CarInfo.h"
#include "playerdata/ManagerCarInfo.h"
#include "playerdata/ManagerSaveGame.h"
#include "playerdata/social/ManagerSocial.h"
#include "playerdata/PlayerInfo_Persistent.h"
#include "playerdata/ZAV_ObscuredPrefs.h"

namespace {
constexpr std::int64_t kLargestBalance = std::numeric_limits<std::int32_t>::max();

// Widening before negating matters: -2147483648 becomes 2147483648, which an int cannot hold.
std::int64_t Magnitude(int quantity)
{
    const std::int64_t wide = quantity;
    return wide < 0 ? -wide : wide;
}

// Only the top needs a cap, since an int plus a non-negative amount cannot fall below the int
// range. 2147483600 + 100 gives 2147483647.
int Saturated(std::int64_t balance)
{
    return static_cast<int>(std::min(balance, kLargestBalance));
}

// |INT32_MIN| is one past the largest int; the event carries the largest int then.
int EventAmount(std::int64_t amount)
{
    return static_cast<int>(std::min(amount, kLargestBalance));
}

// With no social service the player counts as not logged in.
ManagerSocial::LoginSocialStatus CurrentLogStatus()
{
    const ManagerSocial* social = ManagerSocial::instance();
    return social && social->IsUserAuthenticated() ? ManagerSocial::LoginSocialStatus::logged_in
                                                   : ManagerSocial::LoginSocialStatus::not_logged_in;
}

// A failed save does not reach the caller; it is logged as a warning if an engine exists.
void SavePrefs(Prefs& prefs)
{
    const FileResult saved = prefs.Save();
    if (!saved)
        if (Engine* engine = GameHost::TryEngine()) engine->log().Warning(saved.error);
}
}  // namespace

PlayerInfo::~PlayerInfo()
{
    // The event is static and outlives this object, so a subscription left behind would call into
    // a destroyed profile.
    ManagerSaveGame::Post_SaveGameSystemReady.Remove(this, &PlayerInfo::SetDirty_LoadFromLegacy4);
}

void PlayerInfo::ResetForNewRun()
{
    CurrencyEarned.Clear();
    CurrencySpent.Clear();
}

// Returns false, with no event, while no record is bound. The sign of quantity is ignored, so -50
// earns 50. The event carries the requested amount even when the cap let the balance rise by less.
bool PlayerInfo::AddCurrency(int quantity, CurrencyInputSource inputSource)
{
    if (!playerPersistentData) return false;
    const std::int64_t amount = Magnitude(quantity);
    playerPersistentData->SetTotalCurrency(Saturated(playerPersistentData->totalSoftCurrency() + amount));
    CurrencyEarned.Raise(EventAmount(amount), inputSource, std::string(kSoftCurrencyId));
    return true;
}

bool PlayerInfo::AddHardCurrency(int quantity, CurrencyInputSource inputSource)
{
    if (!playerPersistentData) return false;
    const std::int64_t amount = Magnitude(quantity);
    playerPersistentData->SetTotalHardCurrency(Saturated(playerPersistentData->totalHardCurrency() + amount));
    CurrencyEarned.Raise(EventAmount(amount), inputSource, std::string(kHardCurrencyId));
    return true;
}

// The check comes before any write, so a refused purchase leaves no trace. With a balance of 100,
// a quantity of 30 or -30 leaves 70, 100 leaves 0 and 101 is refused.
bool PlayerInfo::RemoveCurrency(int quantity, CurrenyOutputSource outputSource, const std::string& id)
{
    if (!playerPersistentData) return false;
    const std::int64_t amount = Magnitude(quantity);
    const std::int64_t left = std::int64_t{playerPersistentData->totalSoftCurrency()} - amount;
    if (left < 0) return false;
    // The narrowing cast cannot lose anything: left is at least 0 and no larger than the int
    // balance it came from.
    playerPersistentData->SetTotalCurrency(static_cast<int>(left));
    CurrencySpent.Raise({EventAmount(amount), outputSource, id, std::string(kSoftCurrencyId)});
    return true;
}

bool PlayerInfo::RemoveHardCurrency(int quantity, CurrenyOutputSource outputSource, const std::string& id)
{
    if (!playerPersistentData) return false;
    const std::int64_t amount = Magnitude(quantity);
    const std::int64_t left = std::int64_t{playerPersistentData->totalHardCurrency()} - amount;
    if (left < 0) return false;
    playerPersistentData->SetTotalHardCurrency(static_cast<int>(left));
    CurrencySpent.Raise({EventAmount(amount), outputSource, id, std::string(kHardCurrencyId)});
    return true;
}

bool PlayerInfo::RemoveVideoTokens(int quantity, CurrenyOutputSource outputSource, const std::string& id)
{
    if (!playerPersistentData) return false;
    const std::int64_t amount = Magnitude(quantity);
    const std::int64_t left = std::int64_t{playerPersistentData->totalVideoCoins()} - amount;
    if (left < 0) return false;
    playerPersistentData->SetTotalVideoTokens(static_cast<int>(left));
    CurrencySpent.Raise({EventAmount(amount), outputSource, id, std::string(kVideoTokensId)});
    return true;
}

// Gives none when there is no garage configuration, which callers must expect.
CarID PlayerInfo::GarageFirstCar()
{
    const ABTest_garage_config* garage = ManagerCarInfo::GarageConfig();
    return garage ? garage->GetFirstCar() : CarID::none;
}

// This getter can write: a replacement car is stored in the record, so later calls start from it.
// A missing catalogue is handled like a car the catalogue does not hold.
CarID PlayerInfo::GetPlayerSelectedCar()
{
    if (!playerPersistentData) return CarID::none;
    PlayerInfo_DAO& record = *playerPersistentData;
    ManagerCarInfo* catalogue = ManagerCarInfo::instance();
    const CarInfo* selected = catalogue ? catalogue->GetCarInfoByCarID(record.selectedCar()) : nullptr;
    if (!selected) {
        // A car the catalogue does not hold is replaced like an inactive one, but only by a real first car.
        const CarID first = GarageFirstCar();
        if (first != CarID::none) record.SetSelectedCar(first);
    } else if (!selected->carPrice->isActive) {
        record.SetSelectedCar(GarageFirstCar());
    }
    return record.selectedCar();
}

float PlayerInfo::GetPlayerDistanceDrivenFormatted() const
{
    if (!playerPersistentData) return 0.0f;
    return DAREdovu::Utils::Conversor::FromMettersTotUnit(playerPersistentData->totalMetersDriven(), false, false);
}

// -1 marks a counter not read yet. The first call reads the store, or writes 0 there when the key
// is absent; later calls return the cached value. Without a store the count is 0.
int PlayerInfo::amplitudeSessions()
{
    if (_amplitudeSessions != -1) return _amplitudeSessions;
    Prefs* prefs = GameHost::prefs();
    int value = 0;
    if (prefs && prefs->HasKey(kAmplitudeSessionsKey)) {
        value = prefs->GetInt(kAmplitudeSessionsKey, -1);
    } else if (prefs) {
        prefs->SetInt(kAmplitudeSessionsKey, 0);
        SavePrefs(*prefs);
    }
    _amplitudeSessions = value;
    return value;
}

void PlayerInfo::SetAmplitudeSessions(int value)
{
    // The cache is set before the store is looked up, so the new value holds for this run even
    // without a store.
    _amplitudeSessions = value;
    Prefs* prefs = GameHost::prefs();
    if (!prefs) return;
    prefs->SetInt(kAmplitudeSessionsKey, value);
    SavePrefs(*prefs);
}

// The steps depend on their order: find or create the wrapper, take over older values, bind the
// pointer, then notify. A registered record gains one session, while a fresh one starts at 0.
void PlayerInfo::GetSavedGame()
{
    ManagerSaveGame* manager = ManagerSaveGame::instance();
    std::shared_ptr<PlayerInfo_Persistent> wrapper =
        manager ? manager->GetPersistent<PlayerInfo_Persistent>() : nullptr;
    if (wrapper) {
        PlayerInfo_DAO& record = wrapper->playerInfoDAO;
        record.SetPlayerSessions(record.playerSessions() + 1);
        if (record.logStatus() == ManagerSocial::LoginSocialStatus::default_value)
            record.SetLogStatus(CurrentLogStatus());
    } else {
        // A fresh record gets its defaults before it is registered. With no save manager it still
        // serves this run but is in no registry.
        wrapper = std::make_shared<PlayerInfo_Persistent>();
        PlayerInfo_DAO& record = wrapper->playerInfoDAO;
        record.SetLanguageCode(LocalizationManager::GetSystemLanguage());
        record.SetHasBoughtSomething(false);
        record.SetSelectedCar(GarageFirstCar());
        record.SetTotalHardCurrency(0);
        record.SetTotalCurrency(0);
        record.SetStarterPackConsumed(false);
        record.SetPlayerSessions(0);
        record.SetRateUsShowedTimes(0);
        if (record.logStatus() == ManagerSocial::LoginSocialStatus::default_value)
            record.SetLogStatus(CurrentLogStatus());
        record.SetControlType(ControlType::Default_buttons);
        record.SetCameraUse(ManagerAnalytics::Camera_Use::default_exterior);
        if (manager) manager->Add_PersistentData(wrapper);
    }
    // Runs after the defaults are set, because the older values must overwrite them. A failed load
    // of the saved record also leads here, since a fresh record would otherwise hold only
    // defaults.
    if (ZAV_ObscuredPrefs::ShouldLoadFromLegacy4() ||
        (manager && manager->IsErrorOnLoading<PlayerInfo_DAO>(PlayerInfo_Persistent::OptionalString())))
        LoadLegacy4SavedData(*wrapper);
    persistent = std::move(wrapper);
    // Points into the object that persistent owns, so the two must be replaced together.
    playerPersistentData = &persistent->playerInfoDAO;
    // Listeners can already use the record here, but readySaveGame is still false if this is the
    // first binding.
    OnReadySaveGame.Raise();
    readySaveGame = true;
}

// Each key is taken over on its own: one that is absent leaves the record's current value alone.
// If only key_softCurrency exists, for example, just the soft balance changes.
void PlayerInfo::LoadLegacy4SavedData(PlayerInfo_Persistent& wrapper)
{
    PlayerInfo_DAO& record = wrapper.playerInfoDAO;
    bool tookOver = false;
    const auto readInt = [&](const char* key, auto&& apply) {
        if (!ZAV_ObscuredPrefs::HasKey(key)) return;
        apply(ZAV_ObscuredPrefs::GetInt(key, true, 0));
        tookOver = true;
    };
    readInt("keyMetersDrove", [&](int meters) { record.SetTotalMetersDriven(static_cast<float>(meters)); });
    readInt("key_softCurrency", [&](int value) { record.SetTotalCurrency(value); });
    readInt("key_hardCurrency", [&](int value) { record.SetTotalHardCurrency(value); });
    readInt("collectedCurrency", [&](int value) { record.SetCollectedCurrency(value); });
    readInt("spentCurrency", [&](int value) { record.SetSpentCurrency(value); });
    // The stored number uses the older car numbering and must be converted before the record can
    // hold it.
    readInt("keyCurrentCarSelectedId",
            [&](int oldId) { record.SetSelectedCar(ManagerCarInfo::CarId_Original_to_RMK(oldId)); });
    if (ZAV_ObscuredPrefs::HasKey("key_progressRecovered")) {
        record.SetProgressRecovered(ZAV_ObscuredPrefs::GetBool("key_progressRecovered", true));
        tookOver = true;
    }
    if (!tookOver) return;
    // Removing before adding keeps a single subscription when the profile is loaded more than
    // once.
    ManagerSaveGame::Post_SaveGameSystemReady.Remove(this, &PlayerInfo::SetDirty_LoadFromLegacy4);
    ManagerSaveGame::Post_SaveGameSystemReady.Add(this, &PlayerInfo::SetDirty_LoadFromLegacy4);
}

// Unsubscribes first so it runs once per takeover, then marks the registered record dirty so that
// the next save writes the values taken over.
void PlayerInfo::SetDirty_LoadFromLegacy4()
{
    ManagerSaveGame::Post_SaveGameSystemReady.Remove(this, &PlayerInfo::SetDirty_LoadFromLegacy4);
    const ManagerSaveGame* manager = ManagerSaveGame::instance();
    if (!manager) return;
    if (const auto wrapper = manager->GetPersistent<PlayerInfo_Persistent>()) wrapper->playerInfoDAO.SetDirty(true);
}
