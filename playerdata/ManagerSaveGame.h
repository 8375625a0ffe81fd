// The one owner of the saved records at run time: a start-up service that reads every save file that exists
// into a registry of file wrappers, from which the records' owners take them (an owner that finds none makes
// a fresh record and registers it). A save request waits 0.5 s of real time, restarted by every new request;
// then every dirty record is written in a fixed order, the old-version store is rewritten and the cloud copy
// is handed on. Saving is refused until the services after the consent popup are all up. When the game quits,
// a save runs at once if one waits or any record changed, so nothing is lost however the game ends.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "frame/IManagerable.h"
#include "frame/Singleton.h"
#include "platform/event.h"
#include "platform/record.h"
#include "platform/run_wide_state.h"
#include "playerdata/cloud/CloudCustomData.h"
#include "playerdata/Data_Persistent.h"
#include "playerdata/PersistentSlot.h"
#include "playerdata/PlayerInfo_DAO.h"
#include "playerdata/SavedTypeName.h"

// The ids whose per-id records the load reads, in order: the garage configuration's cars, the challenges, and
// the retention then daily rewards of the remote configuration in use, taken at the load when there is one.
struct SavedRecordIds {
    std::vector<int> cars;
    std::vector<int> challenges;
    std::vector<int> dailyRewards;
};

class CloudRestore;
struct FileResult;
class ManagerSaveGame : public ZUNO::Singleton<ManagerSaveGame>, public ManagerableBase {
public:
    using PersistentList = std::vector<std::shared_ptr<Data_Persistent>>;

    void Initialize(std::function<void()> onInitialize) override;
    bool CanInitialize() override { return !initializing; }

    void SaveGame(bool fromCloudArgument);
    void SaveGameIngame(bool fromCloudArgument);
    void _SaveGame(bool fromCloudArgument, bool saveToPrefs);
    // A wrapper that was never registered is skipped.
    void SaveGame_PersistentInfo(Data_Persistent* persistent_Info, bool fromCloudArgument);
    void SaveGame_PersistentInfo(const PersistentList& list, bool fromCloudArgument);
    void SaveGameToFileFromCloud(std::function<void()> actionAfterSave);
    // Replaces every registered record's file with its entry of `currentCloudData` as one step; a record
    // without an entry loses its file. On failure every save file is left as it was.
    FileResult RestoreFromCloud();
    void DeleteAllFiles();
    void DeleteFile_PersistentInfo(Data_Persistent* wrapper);
    void DeleteFile_PersistentInfo(const PersistentList& list);
    // Deciphers and reads a cloud copy's player record. Missing or empty bytes give no value and no error;
    // bytes that do not decipher or do not hold exactly a player record give an error for the caller.
    RecordRead<PlayerInfo_DAO> GetPlayerInfoDaoFromByteArray(ByteView byteArray) const;
    void OnPostCoppaServicesInitialized();

    template <class T>
    void Add_PersistentData(std::shared_ptr<T> persistentData);
    template <class T>
    std::shared_ptr<T> GetPersistent() const;
    template <class T>
    std::shared_ptr<T> GetPersistentByID(int iD) const;
    template <class T>
    void RegisterError(const std::string& optionalString) { RegisterError(SavedTypeName<T>() + "_" + optionalString); }
    void RegisterError(std::string recordKey);
    template <class T>
    bool IsErrorOnLoading(const std::string& optionalString) const;
    template <class T>
    void LoadGame_GenericInfo();
    template <class T>
    void LoadGame_GenericInfo(const std::vector<int>& ids);

    static bool isLoadingData() { return loadingData; }
    // Back to the state of a fresh process (tests, reload).
    static void ResetForNewRun();
    TORVANE_RUN_WIDE_STATE(ManagerSaveGame);

    PersistentList persistent_CarInfo;
    PersistentList persistent_ChallengeInfo;
    PersistentList persistent_RewardDailyInfo;
    std::shared_ptr<Data_Persistent> persistent_PlayerInfo;
    std::shared_ptr<Data_Persistent> persistent_ApplicationData;
    std::shared_ptr<Data_Persistent> persistent_RewardDistanceInfo;
    std::shared_ptr<Data_Persistent> persistent_RewardTimeInfo;
    std::shared_ptr<Data_Persistent> persistent_FTUE;
    std::shared_ptr<Data_Persistent> persistent_itemCIG;

    bool canSaveIngame = false;
    bool gameLoaded = false;
    CloudCustomData currentCloudData;
    std::vector<std::string> errorsLoadingSaveData;
    std::function<void()> onInitialized;
    bool pendingOnInitialized = false;
    std::function<void()> actionAfterSaveCallback;
    bool pendingActionAfterSaveCallback = false;
    bool pendingSaveToCloud = false;
    bool pendingSaveGameSystemReady = false;
    bool pendingPostSaveGameSystemReady = false;
    bool waitingToSave = false;
    float saveWaitingTime = 0.5f;
    float saveTimer = 0.0f;
    bool fromCloud = false;
    bool initializing = false;
    SavedRecordIds configuredRecordIds;
    // The cloud save's upload after every save (its LaunchOnSave); set by the cloud save when it starts.
    std::function<void()> launchOnSave;
    // While RestoreFromCloud runs: where the records stage their files.
    CloudRestore* cloudRestore = nullptr;

    static inline bool useSerializationSystem = true;
    static inline bool useCloudSystem = true;
    static inline Event<> PreSaveStage;
    static inline Event<> GameLoaded;
    static inline bool pendingGameLoaded = false;
    static inline Event<> SaveGameSystemReady;
    static inline Event<> Post_SaveGameSystemReady;

protected:
    void Update() override;
    void OnApplicationQuit() override;

private:
    template <class Visit>
    void ForEachRegistered(const Visit& visit) const;
    const std::vector<int>* RecordIdsOf(PersistentSlot slot) const;
    void LoadGame();
    void TakeRecordIdsFromConfiguration();
    void DeliverPending();
    void UploadToCloud();
    std::shared_ptr<Data_Persistent>* SingleSlot(PersistentSlot slot);
    const std::shared_ptr<Data_Persistent>* SingleSlot(PersistentSlot slot) const;
    PersistentList* ListSlot(PersistentSlot slot);
    const PersistentList* ListSlot(PersistentSlot slot) const;

    bool postSaveGameSystemReadySet = false;
    static inline bool loadingData = false;
};

// A wrapper type without a slot would be registered nowhere and never saved: that is a compile error.
template <class T>
concept RegisteredWrapper = std::is_base_of_v<Data_Persistent, T> && requires {
    { T::kSlot } -> std::convertible_to<PersistentSlot>;
};

template <class T>
void ManagerSaveGame::Add_PersistentData(std::shared_ptr<T> persistentData)
{
    static_assert(RegisteredWrapper<T>, "a saved-record wrapper names its registry slot: static constexpr kSlot");
    if (PersistentList* list = ListSlot(T::kSlot)) list->push_back(std::move(persistentData));
    else *SingleSlot(T::kSlot) = std::move(persistentData);
}

template <class T>
std::shared_ptr<T> ManagerSaveGame::GetPersistent() const
{
    static_assert(RegisteredWrapper<T>, "a saved-record wrapper names its registry slot: static constexpr kSlot");
    if (const auto* slot = SingleSlot(T::kSlot)) return std::dynamic_pointer_cast<T>(*slot);
    return nullptr;
}

template <class T>
std::shared_ptr<T> ManagerSaveGame::GetPersistentByID(int iD) const
{
    static_assert(RegisteredWrapper<T>, "a saved-record wrapper names its registry slot: static constexpr kSlot");
    const PersistentList* list = ListSlot(T::kSlot);
    if (!list) return nullptr;
    for (const auto& wrapper : *list) {
        if (wrapper && wrapper->enum_intValue == iD) return std::dynamic_pointer_cast<T>(wrapper);
    }
    return nullptr;
}

template <class T>
bool ManagerSaveGame::IsErrorOnLoading(const std::string& optionalString) const
{
    if (!useSerializationSystem) return true;
    const std::string recordKey = SavedTypeName<T>() + "_" + optionalString;
    for (const std::string& failed : errorsLoadingSaveData) {
        if (failed == recordKey) return true;
    }
    return false;
}

template <class T>
void ManagerSaveGame::LoadGame_GenericInfo()
{
    auto wrapper = std::make_shared<T>();
    if (wrapper->GetDataFromFile()) Add_PersistentData<T>(std::move(wrapper));
}

template <class T>
void ManagerSaveGame::LoadGame_GenericInfo(const std::vector<int>& ids)
{
    for (int id : ids) {
        auto wrapper = std::make_shared<T>();
        wrapper->Init(id);
        if (wrapper->GetDataFromFile()) Add_PersistentData<T>(std::move(wrapper));
    }
}
