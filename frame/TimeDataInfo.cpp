/*
 * Ties the application record to the save system, the remote configuration and the old-version
 * store. GetSavedGame has to run first: it fetches or makes the record, imports the old
 * first-opened date when needed, sets persistentData and then asks for the offer's length, which
 * comes at once or through a one-time subscription. The offer window is worked out on each query
 * from the first-opened date plus seconds, so nothing counts it down. The static control-group
 * calls reach the same record through the clock.
 */
#include "frame/TimeDataInfo.h"

#include "frame/GameHost.h"
#include "frame/ManagerDebug.h"
#include "frame/RemoteConfig.h"
#include "frame/TimeManagerImpl.h"
#include "frame/remote_config/ABTest_inapps.h"
#include "frame/remote_config/RemoteData.h"
#include "monetization/store/InAppStarterPack.h"
#include "monetization/store/InAppsManager.h"
#include "platform/culture.h"
#include "platform/engine.h"
#include "playerdata/ApplicationData_Persistent.h"
#include "playerdata/CarInfo.h"
#include "playerdata/ManagerCarInfo.h"
#include "playerdata/ManagerPlayerData.h"
#include "playerdata/ManagerSaveGame.h"
#include "playerdata/PlayerInfo_DAO.h"
#include "playerdata/ZAV_ObscuredPrefs.h"

namespace {
constexpr const char* kStarterLocalTimeKey = "starterlocaltime";

std::string ApplicationVersion()
{
    Engine* engine = GameHost::TryEngine();
    return engine ? engine->settings().versionText : std::string(DAO_ApplicationData::DefaultVersionValue);
}

// Null until the clock exists, owns a TimeDataInfo and GetSavedGame has set its persistentData;
// before that a control-group write is dropped and a read gives false.
DAO_ApplicationData* Record()
{
    TimeManagerImpl* clock = TimeManagerImpl::instance();
    return clock && clock->timeDataInfo ? clock->timeDataInfo->persistentData : nullptr;
}
}  // namespace

TimeDataInfo::TimeDataInfo() = default;

TimeDataInfo::~TimeDataInfo()
{
    // Both handlers capture this, so they have to be gone before the object is.
    ManagerSaveGame::Post_SaveGameSystemReady.Remove(EventKey::Explicit(this));
    RemoteConfig::RemoteConfigInitialized.Remove(EventKey::Explicit(this));
}

void TimeDataInfo::SetUpgradingSession(bool value, std::string fromVersion)
{
    _upgradingSession = value;
    _upgradingFromVersion = std::move(fromVersion);
}

void TimeDataInfo::SetControlGroup(bool controlGroup)
{
    if (DAO_ApplicationData* record = Record()) record->SetIsControlGroup(controlGroup);
}

bool TimeDataInfo::GetControlGroup()
{
    const DAO_ApplicationData* record = Record();
    return record && record->IsControlGroup();
}

void TimeDataInfo::GetSavedGame()
{
    ManagerSaveGame* manager = ManagerSaveGame::instance();
    wrapper = manager ? manager->GetPersistent<ApplicationData_Persistent>() : nullptr;
    if (!wrapper) {
        wrapper = std::make_shared<ApplicationData_Persistent>();
        DAO_ApplicationData& fresh = wrapper->DAO;
        fresh.SetFirstOpenedDate(DateTime::Now());
        fresh.playedDays = 1;
        fresh.applicationVersion = ApplicationVersion();
        fresh.SetIsControlGroup(false);
        fresh.SetDirty(true);   // a new record is written at the next save, not only once something changes
        // Without a save manager the fresh record is held by this object alone and registered
        // nowhere.
        if (manager) manager->Add_PersistentData(wrapper);
    } else if (wrapper->DAO.applicationVersion == DAO_ApplicationData::DefaultVersionValue) {
        // Only the default value is replaced by the running version; a version already recorded
        // stays as it was read.
        wrapper->DAO.applicationVersion = ApplicationVersion();
    }
    const bool unreadable = manager && manager->IsErrorOnLoading<DAO_ApplicationData>(
                                           ApplicationData_Persistent::OptionalString());
    // A record that failed to load also sends the lookup to the old store, so the first-opened
    // date can still be recovered from there.
    if (ZAV_ObscuredPrefs::ShouldLoadFromLegacy4() || unreadable) LoadLegacy4SavedData(*wrapper);
    // Points into wrapper, so whoever replaces wrapper has to set this again.
    persistentData = &wrapper->DAO;
    ListenForOfferLength();
}

// The offer's length comes with the configuration; one already started gives it at once.
void TimeDataInfo::ListenForOfferLength()
{
    // Drops the handler of an earlier GetSavedGame, so at most one waits for the configuration.
    RemoteConfig::RemoteConfigInitialized.Remove(EventKey::Explicit(this));
    const RemoteConfig* config = RemoteConfig::instance();
    if (config && config->initialized() && config->inGameData) {
        OnRemoteConfigInitialized(*config->inGameData);
        return;
    }
    RemoteConfig::RemoteConfigInitialized.Add(EventKey::Explicit(this), [this] {
        RemoteConfig::RemoteConfigInitialized.Remove(EventKey::Explicit(this));
        const RemoteConfig* started = RemoteConfig::instance();
        if (started && started->inGameData) OnRemoteConfigInitialized(*started->inGameData);
    });
}

void TimeDataInfo::OnRemoteConfigInitialized(const RemoteData& inGameData)
{
    const std::shared_ptr<InAppStarterPack> pack = inGameData.abtest_inapps.GetStarterPack();
    // Without a pack the length is 0, and the window then ends at the first-opened date itself.
    seconds = pack ? pack->timer : 0;
}

TimeSpan TimeDataInfo::RemainingStarterPackTime()
{
    if (!persistentData) return TimeSpan::Zero();
    // First opened at 10:00:00 with 3600 seconds, the window ends at 11:00:00: at 10:45:00 fifteen
    // minutes are left, from 11:00:00 on zero.
    DateTime end = persistentData->firstOpenedDate().AddSeconds(seconds);
    if (ManagerDebug::IsDebugModuleActived(DebugFeatures::Daily)) end = end - ManagerDebug::DebugOffsetTime;
    const DateTime now = DateTime::Now();
    return end > now ? end - now : TimeSpan::Zero();
}

bool TimeDataInfo::IsStartPackActive() const
{
    const PlayerInfo_DAO* record = ManagerPlayerData::ProfileRecord();
    if (!record || record->starterPackConsumed()) return false;
    if (!persistentData || !(persistentData->firstOpenedDate().AddSeconds(seconds) > DateTime::Now())) return false;
    const InAppsManager* inApps = InAppsManager::instance();
    const InApp* product = inApps ? inApps->GetInappByItemID(StoreItem::starter_pack) : nullptr;
    const auto* pack = dynamic_cast<const InAppStarterPack*>(product);
    // With no starter pack among the products there is no car to check, so the profile and the
    // window alone decide; a car that is not found counts the same way below.
    if (!pack) return true;
    ManagerCarInfo* cars = ManagerCarInfo::instance();
    const CarInfo* car = cars ? cars->GetCarInfoByCarID(pack->carID) : nullptr;
    return !car || !car->IsReadyToClaim();
}

int TimeDataInfo::GetPlayedDays() const
{
    return persistentData ? persistentData->playedDays : 0;
}

// The old-version store kept the first-opened date as a packed 64-bit date in decimal text.
void TimeDataInfo::LoadLegacy4SavedData(ApplicationData_Persistent& persistent)
{
    if (!ZAV_ObscuredPrefs::HasKey(kStarterLocalTimeKey)) return;
    const std::string text = ZAV_ObscuredPrefs::GetString(kStarterLocalTimeKey, false);
    std::int64_t packed = 0;
    DateTime firstOpened;
    // Both conversions must succeed before the record is touched; text that is no number or no
    // date is logged and leaves the first-opened date alone.
    if (!TryParseLongInvariant(text, packed) || !DateTime::TryFromBinary(packed, firstOpened)) {
        if (Engine* engine = GameHost::TryEngine()) {
            engine->log().Warning("ZAV: TimeDataInfo.LoadLegacy4SavedData \"" + text + "\" is no packed date");
        }
        return;
    }
    persistent.DAO.SetFirstOpenedDate(firstOpened);
    ManagerSaveGame::Post_SaveGameSystemReady.Remove(EventKey::Explicit(this));
    // The date is set now, but this explicit dirty mark waits until the save system reports ready.
    // The handler removes itself when it runs.
    ManagerSaveGame::Post_SaveGameSystemReady.Add(EventKey::Explicit(this), [this] { SetDirty_LoadFromLegacy4(); });
}

void TimeDataInfo::SetDirty_LoadFromLegacy4()
{
    ManagerSaveGame::Post_SaveGameSystemReady.Remove(EventKey::Explicit(this));
    if (persistentData) persistentData->SetDirty(true);
}
