/*
 * Owns the registry of saved records and moves it as a whole between memory, local files and the
 * cloud copy. One compile-time list of record kinds drives the load, the save and the deletion,
 * each kind being held as a single wrapper or as a list of them. SaveGame merely asks for a save;
 * Update waits until the requests have settled and then writes, after PreSaveStage has let other
 * managers bring their records up to date. Both SaveGame and the quit handler stay idle until
 * OnPostCoppaServicesInitialized has run. Callbacks that come due during a pause are kept as flags
 * for DeliverPending.
 */
#include "playerdata/ManagerSaveGame.h"

#include "actionphase/collectibles/CIG_Persistent.h"
#include "frame/InitializationController.h"
#include "frame/ManagerErrors.h"
#include "frame/RemoteConfig.h"
#include "playerdata/ApplicationData_Persistent.h"
#include "playerdata/CarInfo_Persistent.h"
#include "playerdata/ChallengeInfo_Persistent.h"
#include "playerdata/DailyRewardsInfo_Persistent.h"
#include "playerdata/DistanceRewardsInfo_Persistent.h"
#include "playerdata/FTUE_Persistent.h"
#include "playerdata/PlayerInfo_Persistent.h"
#include "playerdata/TimeRewardsInfo_Persistent.h"
#include "playerdata/ZAV_ObscuredPrefs.h"
#include "playerdata/cloud/CloudRestore.h"

namespace {
template <class... Wrappers>
struct WrapperList {
    // The fold over the comma operator runs from left to right, so the order of the type arguments
    // is the order of the work. The visitor is a lambda with a template parameter and receives
    // each type without needing an object of it.
    template <class Visit>
    static void ForEach(const Visit& visit)
    {
        (visit.template operator()<Wrappers>(), ...);
    }
};

// The saved record kinds, in the order the save step writes them. Every walk over the registry goes through
// this one list: the load, the save, the cloud rewrite and the deletion.
using SavedRecords = WrapperList<ApplicationData_Persistent, CarInfo_Persistent, ChallengeInfo_Persistent,
                                 PlayerInfo_Persistent, DailyRewardsInfo_Persistent, DistanceRewardsInfo_Persistent,
                                 TimeRewardsInfo_Persistent, CIG_Persistent, FTUE_Persistent>;

void Breadcrumb(const std::string& message, const std::string& type, const std::string& content)
{
    const ManagerErrors::Metadata metadata{{"type", type}, {"content", content}};
    ManagerErrors::BreadcrumbMessage(message, ManagerErrors::BreadcrumbType::Process, &metadata);
}
}  // namespace

void ManagerSaveGame::ResetForNewRun()
{
    useSerializationSystem = true;
    useCloudSystem = true;
    loadingData = false;
    pendingGameLoaded = false;
    PreSaveStage.Clear();
    GameLoaded.Clear();
    SaveGameSystemReady.Clear();
    Post_SaveGameSystemReady.Clear();
}

void ManagerSaveGame::Initialize(std::function<void()> onInitialize)
{
    if (initialized()) return;
    initializing = true;
    // The records must be in memory before the initialized flag is set, because ManagerPlayerData
    // takes that flag as leave to bind its profile.
    LoadGame();
    SetPluginState(PluginState::READY);
    SetInitialized(true);
    InitializationController::PostCoppaServicesInitialized.Remove(this, &ManagerSaveGame::OnPostCoppaServicesInitialized);
    InitializationController::PostCoppaServicesInitialized.Add(this, &ManagerSaveGame::OnPostCoppaServicesInitialized);
    if (paused) {
        onInitialized = std::move(onInitialize);
        pendingOnInitialized = true;
    } else if (onInitialize) {
        onInitialize();
    }
    initializing = false;
}

void ManagerSaveGame::LoadGame()
{
    if (loadingData) return;
    Breadcrumb("Loading game state", "from disk", "all");
    // While this is set, SaveGame and _SaveGame return at once, so half-loaded records are not
    // written out, and a nested LoadGame does nothing.
    loadingData = true;
    TakeRecordIdsFromConfiguration();
    ZAV_ObscuredPrefs::Legacy4LoadGame();
    SavedRecords::ForEach([this]<class T>() {
        // Null marks a kind with a single record; an empty id list still belongs to a list kind
        // and takes the first branch.
        if (const std::vector<int>* ids = RecordIdsOf(T::kSlot)) LoadGame_GenericInfo<T>(*ids);
        else LoadGame_GenericInfo<T>();
    });
    loadingData = false;
    if (paused) pendingGameLoaded = true;
    else GameLoaded.Raise();
    gameLoaded = true;
}

const std::vector<int>* ManagerSaveGame::RecordIdsOf(PersistentSlot slot) const
{
    switch (slot) {
    case PersistentSlot::CarInfo: return &configuredRecordIds.cars;
    case PersistentSlot::ChallengeInfo: return &configuredRecordIds.challenges;
    case PersistentSlot::RewardDailyInfo: return &configuredRecordIds.dailyRewards;
    default: return nullptr;
    }
}

template <class Visit>
void ManagerSaveGame::ForEachRegistered(const Visit& visit) const
{
    SavedRecords::ForEach([this, &visit]<class T>() {
        if (const PersistentList* list = ListSlot(T::kSlot)) {
            for (const auto& wrapper : *list) visit(wrapper.get());
        } else {
            // A kind added to SavedRecords needs a case in ListSlot or SingleSlot, because the
            // slot returned here is dereferenced. The wrapper inside it may still be null, so
            // visitors have to test for that.
            visit(SingleSlot(T::kSlot)->get());
        }
    });
}

void ManagerSaveGame::TakeRecordIdsFromConfiguration()
{
    const RemoteConfig* config = RemoteConfig::instance();
    if (!config || !config->inGameData) return;
    const RemoteData& data = *config->inGameData;
    configuredRecordIds.cars = data.abtest_garage_config.GetIDs_Int();
    configuredRecordIds.challenges = data.abtest_challenges.GetIDs_Int();
    // Retention rewards and calendar days share one list kind, so their ids are joined, retention
    // first, in the order ManagerRewards joins its rewards.
    configuredRecordIds.dailyRewards = data.abtest_retention_rewards.GetIDs_Int();
    const std::vector<int> daily = data.abtest_daily_reward.GetIDs_Int();
    configuredRecordIds.dailyRewards.insert(configuredRecordIds.dailyRewards.end(), daily.begin(), daily.end());
}

void ManagerSaveGame::SaveGame(bool fromCloudArgument)
{
    if (loadingData || !canSaveIngame) return;
    // Each accepted request restarts the wait, so a burst ends in one write, and the last request
    // decides the value of fromCloud.
    saveTimer = 0.0f;
    waitingToSave = true;
    fromCloud = fromCloudArgument;
}

void ManagerSaveGame::Update()
{
    if (!paused) DeliverPending();
    if (!waitingToSave) return;
    // With a wait of 1 s and frames of 0.4 s the timer goes 0.4, 0.8, 1.2, and the fourth Update
    // writes. The frame that passes the limit still only adds time.
    if (saveTimer <= saveWaitingTime) {
        saveTimer += engine().time().unscaledDeltaTime();
        return;
    }
    waitingToSave = false;
    SaveGameIngame(fromCloud);
}

// However the game ends, nothing that changed is lost: the save that waits runs now, and so does the one nobody
// asked for yet (driven metres and picked coins mark their records and wait for the next save). Before the
// consent nothing is written, as at any other time.
void ManagerSaveGame::OnApplicationQuit()
{
    if (!canSaveIngame) return;
    bool changed = waitingToSave;
    ForEachRegistered([&changed](const Data_Persistent* wrapper) {
        changed = changed || (wrapper && wrapper->genericDAO && wrapper->genericDAO->dirty());
    });
    if (!changed) return;
    // fromCloud keeps its value after a request has been served, so it counts here only while a
    // save is really waiting.
    const bool waitingFromCloud = waitingToSave && fromCloud;
    waitingToSave = false;
    SaveGameIngame(waitingFromCloud);
}

void ManagerSaveGame::DeliverPending()
{
    if (pendingOnInitialized) {
        // Each flag is cleared before its callback runs, so a callback that sets the same flag
        // again is served by a later Update. Stored functions are moved into a local first, which
        // leaves the member free for a new one.
        pendingOnInitialized = false;
        if (auto callback = std::move(onInitialized)) callback();
    }
    if (pendingGameLoaded) {
        pendingGameLoaded = false;
        GameLoaded.Raise();
    }
    if (pendingPostSaveGameSystemReady) {
        pendingPostSaveGameSystemReady = false;
        Post_SaveGameSystemReady.Raise();
    }
    if (pendingSaveGameSystemReady) {
        pendingSaveGameSystemReady = false;
        SaveGameSystemReady.Raise();
    }
    if (pendingActionAfterSaveCallback) {
        pendingActionAfterSaveCallback = false;
        if (auto callback = std::move(actionAfterSaveCallback)) callback();
    }
    if (pendingSaveToCloud) {
        pendingSaveToCloud = false;
        UploadToCloud();
    }
}

void ManagerSaveGame::SaveGameIngame(bool fromCloudArgument)
{
    Breadcrumb("Saving game state", fromCloudArgument ? "to cloud" : "to disk", "everything");
    _SaveGame(fromCloudArgument, true);
    if (!useCloudSystem) return;
    // Only the upload waits for the resume; the local write above has already run. One flag stands
    // for however many saves happen in the pause.
    if (paused) pendingSaveToCloud = true;
    else UploadToCloud();
}

void ManagerSaveGame::_SaveGame(bool fromCloudArgument, bool saveToPrefs)
{
    if (loadingData) return;
    // Listeners still change records here, so this must come before the walk: ManagerRewards uses
    // it to take the latest metres off its distance reward.
    PreSaveStage.Raise();
    ForEachRegistered([&](Data_Persistent* wrapper) { SaveGame_PersistentInfo(wrapper, fromCloudArgument); });
    if (saveToPrefs) ZAV_ObscuredPrefs::Legacy4SaveGame();
}

void ManagerSaveGame::SaveGame_PersistentInfo(Data_Persistent* persistent_Info, bool fromCloudArgument)
{
    if (!persistent_Info) return;
    if (fromCloudArgument) persistent_Info->SetDataToFileFromCloud();
    else persistent_Info->SetDataToFileAndCloud();
}

void ManagerSaveGame::SaveGame_PersistentInfo(const PersistentList& list, bool fromCloudArgument)
{
    for (const auto& wrapper : list) SaveGame_PersistentInfo(wrapper.get(), fromCloudArgument);
}

void ManagerSaveGame::SaveGameToFileFromCloud(std::function<void()> actionAfterSave)
{
    engine().log().Info("CLOUDD- Volcando contenido de ficheros de la nube en ficheros locales antes del reinicio");
    // This walk skips the save timer and PreSaveStage and takes the cloud branch for every
    // wrapper. The action follows the last wrapper, or waits for the resume when paused.
    ForEachRegistered([this](Data_Persistent* wrapper) { SaveGame_PersistentInfo(wrapper, true); });
    if (paused) {
        actionAfterSaveCallback = std::move(actionAfterSave);
        pendingActionAfterSaveCallback = true;
    } else if (actionAfterSave) {
        actionAfterSave();
    }
}

FileResult ManagerSaveGame::RestoreFromCloud()
{
    CloudRestore restore;
    // The member points to an object on this stack frame, so it is set only for the walk and
    // cleared before the function returns. Commit runs once, after every wrapper has had its turn,
    // and its result is the answer.
    cloudRestore = &restore;
    ForEachRegistered([this](Data_Persistent* wrapper) { SaveGame_PersistentInfo(wrapper, true); });
    cloudRestore = nullptr;
    return restore.Commit();
}

void ManagerSaveGame::DeleteAllFiles()
{
    ForEachRegistered([this](Data_Persistent* wrapper) { DeleteFile_PersistentInfo(wrapper); });
}

void ManagerSaveGame::DeleteFile_PersistentInfo(Data_Persistent* wrapper)
{
    if (!wrapper) return;
    // A failed deletion is logged and the walk goes on with the remaining records.
    if (const FileResult deleted = wrapper->DeleteFile(); !deleted) engine().log().Warning(deleted.error);
}

void ManagerSaveGame::DeleteFile_PersistentInfo(const PersistentList& list)
{
    for (const auto& wrapper : list) DeleteFile_PersistentInfo(wrapper.get());
}

RecordRead<PlayerInfo_DAO> ManagerSaveGame::GetPlayerInfoDaoFromByteArray(ByteView byteArray) const
{
    // No bytes give a result without a value. A failed decryption or a failed read gives no value
    // either, but its text names the step that failed. The live profile is not touched.
    if (byteArray.empty()) return {};
    const CipherResult plain = DesCbc::Decrypt(byteArray, Data_Persistent::key(), Data_Persistent::iv());
    if (!plain.value) return {std::nullopt, "cannot decipher the cloud copy's player record: " + plain.error};
    RecordRead<PlayerInfo_DAO> read = ReadRecord<PlayerInfo_DAO>(*plain.value);
    if (!read.value) read.error = "cannot read the cloud copy's player record: " + read.error;
    return read;
}

void ManagerSaveGame::OnPostCoppaServicesInitialized()
{
    // From here on SaveGame accepts requests. The event is left to Update whether the game is
    // paused or not, and postSaveGameSystemReadySet keeps it from going out again if the services
    // report twice.
    canSaveIngame = true;
    // Owners that took over old-version values wait for this to mark their records for the first save.
    if (postSaveGameSystemReadySet) return;
    postSaveGameSystemReadySet = true;
    pendingPostSaveGameSystemReady = true;
}

void ManagerSaveGame::RegisterError(std::string recordKey)
{
    errorsLoadingSaveData.push_back(std::move(recordKey));
}

void ManagerSaveGame::UploadToCloud()
{
    if (launchOnSave) launchOnSave();
}

std::shared_ptr<Data_Persistent>* ManagerSaveGame::SingleSlot(PersistentSlot slot)
{
    switch (slot) {
    case PersistentSlot::PlayerInfo: return &persistent_PlayerInfo;
    case PersistentSlot::ApplicationData: return &persistent_ApplicationData;
    case PersistentSlot::RewardDistanceInfo: return &persistent_RewardDistanceInfo;
    case PersistentSlot::RewardTimeInfo: return &persistent_RewardTimeInfo;
    case PersistentSlot::ItemCIG: return &persistent_itemCIG;
    case PersistentSlot::FTUE: return &persistent_FTUE;
    case PersistentSlot::CarInfo:
    case PersistentSlot::ChallengeInfo:
    // List kinds answer null here and single kinds answer null in ListSlot, so a kind that changes
    // sides must be moved in both switches.
    case PersistentSlot::RewardDailyInfo: return nullptr;
    }
    return nullptr;
}

const std::shared_ptr<Data_Persistent>* ManagerSaveGame::SingleSlot(PersistentSlot slot) const
{
    return const_cast<ManagerSaveGame*>(this)->SingleSlot(slot);
}

ManagerSaveGame::PersistentList* ManagerSaveGame::ListSlot(PersistentSlot slot)
{
    switch (slot) {
    case PersistentSlot::CarInfo: return &persistent_CarInfo;
    case PersistentSlot::ChallengeInfo: return &persistent_ChallengeInfo;
    case PersistentSlot::RewardDailyInfo: return &persistent_RewardDailyInfo;
    default: return nullptr;
    }
}

const ManagerSaveGame::PersistentList* ManagerSaveGame::ListSlot(PersistentSlot slot) const
{
    // The cast lets both versions share one switch; the lookup itself changes nothing, and the
    // result is const again for the caller.
    return const_cast<ManagerSaveGame*>(this)->ListSlot(slot);
}
