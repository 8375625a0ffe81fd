/*
 * Fetches or creates the tutorial record at start-up, fills it from the old store when needed, and
 * builds the list of tutorials that the rest of the class reads. Initialize must run before the
 * pending checks mean anything, since an empty list reads as nothing to do. PendingFTUE then says
 * whether to start, and DoNextTutorial runs the first unfinished tutorial and is called again when
 * that one reports its end. The one record is handed to both the tutorial and the save manager.
 */
#include "tutorial/missions/ManagerFTUE.h"

#include "frame/RemoteConfig.h"
#include "frame/remote_config/RemoteData.h"
#include "playerdata/FTUE_Persistent.h"
#include "playerdata/ManagerSaveGame.h"
#include "playerdata/ZAV_ObscuredPrefs.h"
#include "tutorial/missions/TutorialMissions.h"

namespace {
// Zeroes the three progress values and nothing else: mission states, discovered zones and the
// started flag keep what they hold.
void ResetProgress(DAO_FTUE& record)
{
    record.SetRawProgres1(0.0f);
    record.SetRawProgres2(0.0f);
    record.SetRawProgres3(0.0f);
}
}  // namespace

// A fresh record starts with every progress at 0, which is also what a first session asks for.
std::shared_ptr<FTUE_Persistent> ManagerFTUE::TakeRecord()
{
    ManagerSaveGame* saves = ManagerSaveGame::instance();
    std::shared_ptr<FTUE_Persistent> persistent = saves ? saves->GetPersistent<FTUE_Persistent>() : nullptr;
    if (persistent) return persistent;
    persistent = std::make_shared<FTUE_Persistent>();
    // The new record is handed to the save manager, where later lookups such as the one in
    // SetDirty_LoadFromLegacy4 expect it.
    if (saves) saves->Add_PersistentData(persistent);
    return persistent;
}

void ManagerFTUE::Initialize(std::function<void()> onInitialize)
{
    std::shared_ptr<FTUE_Persistent> persistent = TakeRecord();
    persistent->DAOFTUE.SetFtueStarted(true);
    const ManagerSaveGame* saves = ManagerSaveGame::instance();
    if (ZAV_ObscuredPrefs::ShouldLoadFromLegacy4() || (saves && saves->IsErrorOnLoading<DAO_FTUE>(""))) {
        LoadLegacy4SavedData(*persistent);
    }
    // The reset comes after the import, so it also clears progress just taken from the old store.
    if (debug_ResetProgress) ResetProgress(persistent->DAOFTUE);
    tutorialList.clear();
    currentTutorial = nullptr;
    if (debug_FirstTutorial != kNoTutorial) {
        tutorialList.push_back(std::make_unique<ZUNO::FTUE::TutorialMissions>(persistent));
    }
    FinishInitialize(PluginState::READY, std::move(onInitialize));
}

void ManagerFTUE::LoadLegacy4SavedData(FTUE_Persistent& persistent)
{
    DAO_FTUE& record = persistent.DAOFTUE;
    bool imported = false;
    // Remembers whether at least one key was found; a key that is absent leaves the record's value
    // alone, and with none found no dirty mark is scheduled.
    auto has = [&imported](const char* key) {
        const bool present = ZAV_ObscuredPrefs::HasKey(key);
        imported = imported || present;
        return present;
    };
    if (has("rawProgres1")) record.SetRawProgres1(ZAV_ObscuredPrefs::GetFloat("rawProgres1", true));
    if (has("rawProgres2")) record.SetRawProgres2(ZAV_ObscuredPrefs::GetFloat("rawProgres2", true));
    if (has("rawProgres3")) record.SetRawProgres3(ZAV_ObscuredPrefs::GetFloat("rawProgres3", true));
    if (has("ftueStarted")) record.SetFtueStarted(ZAV_ObscuredPrefs::GetBool("ftueStarted", true));
    if (has("missionState")) record.SetMissionStatesFromString(ZAV_ObscuredPrefs::GetString("missionState", true));
    if (has("discoveredZonesMask")) record.SetDiscoveredZonesMask(ZAV_ObscuredPrefs::GetInt("discoveredZonesMask", true));
    if (!imported) return;
    // Removing before adding keeps a single subscription even if the import runs twice.
    ManagerSaveGame::Post_SaveGameSystemReady.Remove(this, &ManagerFTUE::SetDirty_LoadFromLegacy4);
    ManagerSaveGame::Post_SaveGameSystemReady.Add(this, &ManagerFTUE::SetDirty_LoadFromLegacy4);
}

// The imported values reach the file with the first save after the save system is ready.
void ManagerFTUE::SetDirty_LoadFromLegacy4()
{
    // Runs once per import: the handler takes itself off the event first.
    ManagerSaveGame::Post_SaveGameSystemReady.Remove(this, &ManagerFTUE::SetDirty_LoadFromLegacy4);
    const ManagerSaveGame* saves = ManagerSaveGame::instance();
    if (std::shared_ptr<FTUE_Persistent> persistent = saves ? saves->GetPersistent<FTUE_Persistent>() : nullptr) {
        persistent->DAOFTUE.SetDirty(true);
    }
}

ZUNO::FTUE::ITutorial* ManagerFTUE::GetTutorialPending() const
{
    for (const auto& tutorial : tutorialList) {
        if (tutorial->GetNormalizedProgress() < 1.0f) return tutorial.get();
    }
    return nullptr;
}

bool ManagerFTUE::PendingFTUE() const
{
    ZUNO::FTUE::ITutorial* pending = GetTutorialPending();
    if (!pending) return false;
    const RemoteConfig* remote = RemoteConfig::instance();
    if (!remote || !remote->isRemoteConfigReaded) return true;
    if (dynamic_cast<ZUNO::FTUE::TutorialMissions*>(pending)) return IsMissionsTutorialAllowedRemoteConfig();
    return true;
}

bool ManagerFTUE::IsMissionsTutorialAllowedRemoteConfig()
{
    if (debug_FirstTutorial != -1) return debug_FirstTutorial != kNoTutorial;
    const RemoteConfig* remote = RemoteConfig::instance();
    const RemoteData* data = remote ? remote->inGameData.get() : nullptr;
    return data && data->abtest_ftue_missions_delivery.missions_deliverded;
}

void ManagerFTUE::DoNextTutorial()
{
    currentTutorial = nullptr;
    ZUNO::FTUE::ITutorial* pending = GetTutorialPending();
    if (!pending) return;
    currentTutorial = pending;
    // The tutorial must have raised its progress to 1 before it calls back, or the search picks
    // the same one again.
    pending->DoTutorial([this] { DoNextTutorial(); });
}
